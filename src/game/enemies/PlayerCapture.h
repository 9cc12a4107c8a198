#pragma once
// The one way the player is caught, by the neighbour or the officer: reported, his control
// taken, his view turned onto the catcher's face, then the revival pop-up (the neighbour's
// catch, when the level has one) or the curtain and the level's restart.
#include <functional>

#include "platform/core/Math.h"
#include "platform/core/Routine.h"

namespace qm {

class Component;
class PlayerBody;

enum class Catcher { Neighbour, Policeman };

struct PlayerCapture {
    static constexpr float kReach = 2.5f;
    static constexpr float kFaceHeight = 0.75f;
    static constexpr float kDoneDegrees = 0.5f;

    // The catch, run by the catcher as a routine of its own. `catcherActs` is what the catcher
    // itself does once the catch is reported and before the player's control goes (the
    // neighbour's cry, the officer turning to him). Does nothing without a player.
    static Routine Catch(Component& catcher, Catcher who, float distance,
                         std::function<void(PlayerBody& body)> catcherActs);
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
