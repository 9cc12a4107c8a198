#include "game/world/ElectronicLockHelper.h"

#include "game/foundation/WorldSound.h"
#include "game/world/Doors.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/EventTrace.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/ParticleSystem.h"

namespace qm {

REGISTER_COMPONENT(ElectronicLockHelper);

void ElectronicLockHelper::Awake() {
    if (SceneObject* p = gameObject()->Parent()) doors = p->GetComponentInParent<Doors>();
    rb = gameObject()->GetComponent<Rigidbody>();
    particle = gameObject()->GetComponentInChildren<ParticleSystem>(true);
    source = gameObject()->GetComponentInChildren<AudioSource>(true);
}

void ElectronicLockHelper::OpenLock() {
    // A second shot at a lock already falling changes nothing.
    if (broken_) return;
    broken_ = true;
    StartRoutine(Break());
}

Routine ElectronicLockHelper::Break() {
    if (particle) particle->Play();
    if (source) WorldSound::Play(*source);
    if (doors) doors->DisableNavMeshObstacle();
    co_await WaitSeconds(0.5f);
    if (rb) rb->SetIsKinematic(false);
    if (doors) doors->boltLocked = false;
    EventTrace::Emit("unlock", {{"name", gameObject()->name},
                                {"device", "electronic_lock"},
                                {"door", doors ? TraceValue(doors->gameObject()->name) : TraceValue()}});
    co_await WaitSeconds(3.0f);
    gameObject()->SetActive(false);
}

}  // namespace qm
