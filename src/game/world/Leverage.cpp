#include "game/world/Leverage.h"

#include "game/foundation/WorldSound.h"
#include "game/world/RandomLeverage.h"
#include "platform/animation/Animator.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/EventTrace.h"
#include "platform/core/SceneObject.h"

namespace qm {

REGISTER_COMPONENT(Leverage);

void Leverage::Awake() {
    anim = gameObject()->GetComponent<Animator>();
}

void Leverage::Use() {
    turnOn = !turnOn;
    if (anim) anim->Play(turnOn ? "LevelArmAnim" : "LevelArmAnimBack");
    // The arm shows which way it stands.
    Vector3 e = node().LocalEulerAngles();
    node().SetLocalEulerAngles({turnOn ? -40.0f : 40.0f, e.y, e.z});
    WorldSound::Play(*gameObject(), Clips::Leverarm);
    EventTrace::Emit("lever", {{"name", gameObject()->name}, {"on", turnOn}});
    RandomLeverage::checkCombination.Raise();
}

}  // namespace qm
