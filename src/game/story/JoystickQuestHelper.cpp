/*
 * Turns a physics collision into an unlock: the handler filters by rigidbody, tag and speed, asks
 * the wired lock whether its door is still bolted, then reports the hit and opens the lock.
 */
#include "game/story/JoystickQuestHelper.h"

#include "game/world/Doors.h"
#include "game/world/ElectronicLockHelper.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/EventTrace.h"
#include "platform/core/Fields.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"

namespace qm {

REGISTER_COMPONENT(JoystickQuestHelper);

void JoystickQuestHelper::Reflect(Fields& f) {
    f("ElectronicLockHelper", ElectronicLockHelper);
}

void JoystickQuestHelper::OnCollisionEnter(Collision& collision) {
    SceneObject* o = collision.gameObject;
    if (!o || !collision.rigidbody) return;
    bool thrown = false;
    for (const char* tag : {"MapObj", "InvObj", "Apple", "Battery", "StickyBullet"})
        thrown |= o->CompareTag(tag);
    // Its own speed: a target walked into, or a crate resting against it, opens nothing.
    const float speed = collision.otherVelocity.Magnitude();
    // A speed of exactly 1 is still too slow; a tagged object moving at 1.5 passes.
    if (!thrown || speed <= kOpeningSpeed) return;
    auto* lock = ElectronicLockHelper.Get();
    // Once the bolt is off, further hits neither report nor open again.
    if (!lock || !lock->doors || !lock->doors->boltLocked) return;
    EventTrace::Emit("target_hit", {{"target", gameObject()->name}, {"object", o->name}, {"speed", speed}});
    lock->OpenLock();
}

}  // namespace qm
