#pragma once
// Walks the level's player to a point on the ground the way a thumb on the move stick does:
// his view turned along the way, the stick pushed, released on arrival.
#include "game/player/FirstPersonController.h"
#include "game/player/PlayerController.h"
#include "platform/core/Engine.h"
#include "platform/core/Node.h"
#include "platform/input/Input.h"

namespace qm::test {

// False when he does not get within a quarter unit in time, or the scene goes from under him
// (a capture's restart).
inline bool WalkPlayerTo(Engine& engine, Vector3 to, float stick = 0.5f, float seconds = 30) {
    bool lost = false;
    const bool arrived = engine.StepUntil(
        [&] {
            Node* player = PlayerController::_playerTransform.Get();
            if (!player) return lost = true;
            const Vector3 p = player->Position();
            const Vector3 d(to.x - p.x, 0, to.z - p.z);
            if (d.Magnitude() < 0.25f) return true;
            PlayerController::fpsController->TurnToward(p + Vector3(0, 0.6f, 0) + d.Normalized());
            Input::SetScriptedAxis("Vertical", stick);
            return false;
        },
        static_cast<int>(seconds * 60));
    Input::SetScriptedAxis("Vertical", 0);
    engine.StepFrames(2);
    return arrived && !lost;
}

}  // namespace qm::test
