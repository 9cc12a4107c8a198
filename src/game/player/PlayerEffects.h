#pragma once
// What traps, cryo projectiles and the electric field do to the player: a freeze or a shock
// takes his controls and his look for a while, with the HUD's touch blocker and a pop-up.
// Freezes and shocks may overlap; the controls come back when the last one ends.
#include "platform/core/Math.h"
#include "platform/core/Routine.h"

namespace qm {

class PlayerController;

class PlayerEffects {
public:
    explicit PlayerEffects(PlayerController& pc) : pc_(pc) {}

    // Frozen for `time` seconds (the glow on), and `frozen` for 2 s more.
    void Freez(float time);
    // Shocked for `time` seconds.
    void ShockPlayer(float time);
    // Thrown back from the electric field at `fromWhat`, then shocked for `forceValue` seconds.
    void GetReject(float forceValue, Vector3 fromWhat);
    // Takes the controls away (or gives them back) and shows the HUD's touch blocker.
    void SetBlocked(bool blocked);

private:
    Routine FreezeRoutine(float time);
    Routine ShockRoutine(float time);

    PlayerController& pc_;
    // Each running freeze or shock holds a share of what it switched on, and only the last
    // share let go switches it off again.
    int controlShares_ = 0, glowShares_ = 0, frozenShares_ = 0;
};

}  // namespace qm
