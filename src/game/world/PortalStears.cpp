#include "game/world/PortalStears.h"

#include "platform/animation/Animator.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/EventTrace.h"
#include "platform/core/Fields.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"

namespace qm {

REGISTER_COMPONENT(PortalStears);

void PortalStears::Reflect(Fields& f) {
    f("upPosition", upPosition);
}

void PortalStears::Awake() {
    anim = gameObject()->GetComponent<Animator>();
    downPosition_ = node().LocalPosition();
}

void PortalStears::HandleStears(bool up) {
    if (anim) anim->Play(up ? "PortalStearsUp" : "PortalStearsDown");
    EventTrace::Emit("stairs", {{"name", gameObject()->name}, {"up", up}});
    StopRoutine(move_);
    move_ = StartRoutine(Move(up ? upPosition : downPosition_));
}

Routine PortalStears::Move(Vector3 to) {
    // The animation's stand-in: the flight slides into place at 1 unit per second.
    while ((node().LocalPosition() - to).Magnitude() > 1e-4f) {
        node().SetLocalPosition(Vector3::MoveTowards(node().LocalPosition(), to, Time::deltaTime));
        co_await NextFrame();
    }
}

}  // namespace qm
