#pragma once
// The look of a padlock opening: the golden shackle lifts, the shackle drops off, the
// wooden latches swing down, and what the lock held disappears with it.
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace qm {

class BoltController;

class LockHelper : public Component {
    QM_COMPONENT(LockHelper)
public:
    Ref<BoltController> _boltController;
    Ref<Node> _lockEar;
    Ref<SceneObject> _objToDisable;
    Ref<Node> _woodenLock1, _woodenLock2;
    Vector3 _finalRotateLock1, _finalRotateLock2;
    Vector3 _goldenLockEarPosition;

    void Reflect(Fields& f) override;
    void OnEnable() override;
    void OnDisable() override;

    // 0..1 onto 0..1, ending in a few shrinking bounces.
    static float BounceOut(float t);

private:
    void GoldLockOpen();
    void LockFallingDown();
    void LockDisappeared();
    Routine MoveEar(Vector3 to, float seconds);
    Routine TurnLatch(Ref<Node> latch, Quaternion to, float seconds);
    Subscription gold_, falling_, gone_;
};

}  // namespace qm
