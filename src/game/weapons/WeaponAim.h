#pragma once
// Where the gadgets shoot: at what the screen's centre shows within 100 units, else at the
// point 25 units ahead through it. The shooter's own colliders (his body, the gadget in
// his hand) are looked through.
#include "platform/core/Math.h"

namespace qm {

class LevelContext;
class Rigidbody;
class SceneObject;

struct WeaponAim {
    static constexpr float kRange = 100;
    static constexpr float kMissDistance = 25;
    static constexpr int kIgnoredLayer = 11;  // "Obstacles": invisible blockers do not take aim

    // The aim point; without a main camera (logged) the point kMissDistance along `fallbackForward`.
    static Vector3 Target(const SceneObject* shooter, Vector3 muzzle, Vector3 fallbackForward);
    // Unit direction from the muzzle to the aim point.
    static Vector3 Direction(const SceneObject* shooter, Vector3 muzzle, Vector3 fallbackForward);
    // One continuous push of direction * speed (the body's next physics step).
    static void Launch(Rigidbody& body, Vector3 direction, float speed);
    // The player's body, whose colliders a shot of his ignores; null without a player.
    static SceneObject* PlayerShooter(const LevelContext& context);
};

}  // namespace qm
