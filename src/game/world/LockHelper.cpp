#include "game/world/LockHelper.h"

#include <algorithm>

#include "game/world/BoltController.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Fields.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace qm {

REGISTER_COMPONENT(LockHelper);

void LockHelper::Reflect(Fields& f) {
    f("_boltController", _boltController);
    f("_lockEar", _lockEar);
    f("_objToDisable", _objToDisable);
    f("_woodenLock1", _woodenLock1);
    f("_woodenLock2", _woodenLock2);
    f("_finalRotateLock1", _finalRotateLock1);
    f("_finalRotateLock2", _finalRotateLock2);
    f("_goldenLockEarPosition", _goldenLockEarPosition);
}

void LockHelper::OnEnable() {
    // Left unset in the scene, the padlock decorates itself: its own lock, its "Ear", itself.
    if (!_boltController) _boltController = gameObject()->GetComponent<BoltController>();
    if (!_lockEar) _lockEar = node().Find("Ear");
    if (!_objToDisable) _objToDisable = gameObject();
    if (!_boltController) return;
    gold_ = _boltController->OnGoldLockOpen.Subscribe([this] { GoldLockOpen(); });
    falling_ = _boltController->OnLockFallingDown.Subscribe([this] { LockFallingDown(); });
    gone_ = _boltController->OnLockDisappeared.Subscribe([this] { LockDisappeared(); });
}

void LockHelper::OnDisable() {
    gold_.Reset();
    falling_.Reset();
    gone_.Reset();
}

float LockHelper::BounceOut(float t) {
    const float n = 7.5625f, d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

void LockHelper::GoldLockOpen() {
    if (_lockEar) StartRoutine(MoveEar(_goldenLockEarPosition, 1));
}

void LockHelper::LockFallingDown() {
    if (_lockEar) {
        SceneObject& ear = _lockEar->Owner();
        if (!ear.GetComponent<SphereCollider>()) ear.AddComponent<SphereCollider>()->radius = 0.05f;
        if (!ear.GetComponent<Rigidbody>()) ear.AddComponent<Rigidbody>();
    }
    if (_woodenLock1) StartRoutine(TurnLatch(_woodenLock1, Quaternion::Euler(_finalRotateLock1), 2));
    if (_woodenLock2) StartRoutine(TurnLatch(_woodenLock2, Quaternion::Euler(_finalRotateLock2), 2));
}

void LockHelper::LockDisappeared() {
    if (_objToDisable) _objToDisable->SetActive(false);
}

Routine LockHelper::MoveEar(Vector3 to, float seconds) {
    Ref<Node> ear = _lockEar;
    const Vector3 from = ear->LocalPosition();
    for (float t = 0; ear && t < seconds; co_await NextFrame()) {
        t += Time::deltaTime;
        ear->SetLocalPosition(Vector3::Lerp(from, to, t / seconds));
    }
}

Routine LockHelper::TurnLatch(Ref<Node> latch, Quaternion to, float seconds) {
    const Quaternion from = latch->LocalRotation();
    for (float t = 0; latch && t < seconds; co_await NextFrame()) {
        t += Time::deltaTime;
        latch->SetLocalRotation(Quaternion::Slerp(from, to, BounceOut(std::min(t / seconds, 1.0f))));
    }
}

}  // namespace qm
