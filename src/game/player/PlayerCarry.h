#pragma once
// Taking, holding and throwing: the take button takes what the look ray found into the hand
// or the inventory, the throw button throws it (a press over half a second at full power).
#include "platform/core/Routine.h"

namespace qm {

class PlayerController;
class SceneObject;

class PlayerCarry {
public:
    static constexpr float kMaxPowerHold = 0.5f;  // a longer press throws at full power
    static constexpr float kTapImpulse = 1, kMaxImpulse = 10;
    static constexpr float kAimDistance = 5;
    static constexpr float kPitchLargeObject = 20, kPitchSmallObject = 40, kPitchAfterThrow = 60;
    static constexpr float kForceRingSeconds = 0.6f;

    explicit PlayerCarry(PlayerController& pc) : pc_(pc) {}

    void TakeInHand();
    // The throw button held down and let go.
    void StartPress();
    void EndPress();
    void ThrowMapObj(bool isMaximumPower);

private:
    void TakeLooseObject(SceneObject& o);
    void TakeInventoryItem(SceneObject& o);
    static void HintBookkeeping(const SceneObject& o);
    Routine IkStarter();
    Routine ForceRing();

    PlayerController& pc_;
    RoutineHandle forceRing_;
};

}  // namespace qm
