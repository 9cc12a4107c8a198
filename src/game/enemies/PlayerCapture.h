#pragma once
// What both catchers do with a caught player: turn his view onto the catcher's face, and
// (for the officer, and for the neighbour until revival exists) restart the level.
#include "platform/core/Math.h"
#include "platform/core/Routine.h"

namespace qm {

class Component;

struct PlayerCapture {
    static constexpr float kReach = 2.5f;
    static constexpr float kFaceHeight = 0.75f;
    static constexpr float kDoneDegrees = 0.5f;

    // Turns the player's look toward `catcher`'s face at one radian a second, then returns.
    static Routine TurnViewTo(Component& catcher);
    // One step of that turn: `forward` rotated toward `target` by at most `maxRadians`,
    // its length kept.
    static Vector3 RotateTowards(Vector3 forward, Vector3 target, float maxRadians);
    // Back to the start of the level through the loading screen; a chapter-3 game goes
    // back to chapter 2, quest 5.
    static void RestartLevel();
};

}  // namespace qm
