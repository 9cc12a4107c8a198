#include "game/world/Elevetor.h"

#include <algorithm>

#include "game/foundation/WorldSound.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/EventTrace.h"
#include "platform/core/Fields.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/physics/Rigidbody.h"

namespace qm {

REGISTER_COMPONENT(Elevetor);

void Elevetor::Reflect(Fields& f) {
    f("otherBtn", otherBtn);
    f("elevatorTransfrom", elevatorTransfrom);
    f("verticaleValue", verticaleValue);
    f("up", up);
}

void Elevetor::SetBoth(bool isUp, bool moving) {
    up = isUp;
    inProces = moving;
    if (otherBtn) {
        otherBtn->up = isUp;
        otherBtn->inProces = moving;
    }
}

void Elevetor::UseElevator() {
    if (inProces || (otherBtn && otherBtn->inProces)) return;
    if (!elevatorTransfrom) {
        Log::Warn("elevator button " + gameObject()->Path() + " has no platform: set its elevatorTransfrom");
        return;
    }
    WorldSound::Play(*gameObject(), Clips::Button);
    if (up)
        downCor = StartRoutine(Ride(false));
    else
        upCor = StartRoutine(Ride(true));
}

Routine Elevetor::Ride(bool goingUp) {
    Node& platform = elevatorTransfrom->node();
    const float sign = goingUp ? 1.0f : -1.0f;
    const float target = platform.Position().y + sign * verticaleValue;
    EventTrace::Emit("elevator", {{"name", elevatorTransfrom->gameObject()->name}, {"up", goingUp}});
    SetBoth(up, true);
    while (goingUp ? platform.Position().y < target : platform.Position().y > target) {
        SetBoth(up, true);
        Vector3 p = platform.Position();
        // The last step lands on the floor it rides to, not a little past it.
        float y = p.y + sign * kSpeed * Time::deltaTime;
        platform.SetPosition({p.x, goingUp ? std::min(y, target) : std::max(y, target), p.z});
        if (platform.Position().y == target) break;
        co_await NextFrame();
    }
    SetBoth(goingUp, false);
}

}  // namespace qm
