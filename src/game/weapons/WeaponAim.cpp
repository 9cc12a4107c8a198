#include "game/weapons/WeaponAim.h"

#include "game/foundation/PlayerBody.h"
#include "platform/core/LevelContext.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"

namespace qm {

namespace {
constexpr int kAimMask = ~(1 << WeaponAim::kIgnoredLayer);
constexpr int kMaxLookThrough = 4;  // the shooter's own colliders passed before giving up
constexpr float kStepPast = 0.01f;

bool Owns(const SceneObject* shooter, const SceneObject* hit) {
    return shooter && hit && (hit == shooter || hit->node.IsChildOf(&shooter->node));
}
}  // namespace

Vector3 WeaponAim::Target(const SceneObject* shooter, Vector3 muzzle, Vector3 fallbackForward) {
    Camera* camera = Camera::Main();
    if (!camera) {
        Log::Error("WeaponAim: no main camera to aim through; the shot goes straight ahead of the gadget");
        return muzzle + fallbackForward.Normalized() * kMissDistance;
    }
    Vector3 origin = camera->node().Position();
    const Vector3 forward = camera->node().Forward();
    float left = kRange;
    for (int i = 0; i < kMaxLookThrough; ++i) {
        RaycastHit hit;
        // Volumes (a trap's sphere, a door's passage) are not what the player aims at.
        if (!Physics::Raycast(origin, forward, hit, left, kAimMask, QueryTriggerInteraction::Ignore)) break;
        if (!Owns(shooter, hit.gameObject)) return hit.point;
        left -= hit.distance + kStepPast;
        origin = hit.point + forward * kStepPast;
        if (left <= 0) break;
    }
    const Vector2 centre{static_cast<float>(camera->PixelWidth() / 2),
                         static_cast<float>(camera->PixelHeight() / 2)};
    return camera->ScreenToWorldPoint({centre.x, centre.y, kMissDistance});
}

Vector3 WeaponAim::Direction(const SceneObject* shooter, Vector3 muzzle, Vector3 fallbackForward) {
    Vector3 to = Target(shooter, muzzle, fallbackForward) - muzzle;
    if (to.SqrMagnitude() < 1e-8f) to = fallbackForward;
    return to.Normalized();
}

void WeaponAim::Launch(Rigidbody& body, Vector3 direction, float speed) {
    body.AddForce(direction * speed, ForceMode::Force);
}

SceneObject* WeaponAim::PlayerShooter(const LevelContext& context) {
    PlayerBody* player = context.GetOrNull<PlayerBody>();
    Node* body = player ? player->BodyNode() : nullptr;
    return body ? &body->Owner() : nullptr;
}

}  // namespace qm
