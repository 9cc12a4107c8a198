#include "game/weapons/StickyGun.h"

#include "game/inventory/WeaponSupplies.h"
#include "game/weapons/WeaponAim.h"
#include "game/world/WorldHud.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/EventTrace.h"
#include "platform/core/Fields.h"
#include "platform/core/LevelContext.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"

namespace qm {

REGISTER_COMPONENT(StickyGun);

void StickyGun::Reflect(Fields& f) {
    f("stickyFireRate", stickyFireRate);
    f("bulletPlace", bulletPlace);
    f("stickybulletSpeed", stickybulletSpeed);
}

void StickyGun::Start() {
    if (!bulletPlace) {
        Node* muzzle = node().Find("Muzzle");
        bulletPlace = muzzle ? muzzle : &node();
    }
}

void StickyGun::Fire() {
    if (Time::time - lastFireTime <= stickyFireRate) return;
    WeaponSupplies* supplies = Context().GetOrNull<WeaponSupplies>();
    SceneObject* bullet = supplies ? supplies->TakeStickyBullet() : nullptr;
    if (!bullet) {
        WorldHud::Popup("OUT_OF_BULLETS");
        return;
    }
    const Vector3 muzzle = bulletPlace->Position();
    const Camera* camera = Camera::Main();
    const float pitch = camera ? camera->node().EulerAngles().x : 0;
    bullet->node.SetParent(nullptr);
    bullet->node.SetPositionAndRotation(muzzle, Quaternion::Euler({pitch, node().EulerAngles().y, 0}));
    bullet->SetActive(true);
    SceneObject* shooter = WeaponAim::PlayerShooter(Context());
    const Vector3 direction = WeaponAim::Direction(shooter, muzzle, bulletPlace->Forward());
    if (auto* body = bullet->GetComponent<Rigidbody>()) {
        body->SetIsKinematic(false);
        WeaponAim::Launch(*body, direction, stickybulletSpeed);
    } else {
        Log::Error("StickyGun: the sticky bullet " + bullet->name +
                   " has no Rigidbody; it drops where it is");
    }
    lastFireTime = Time::time;
    EventTrace::Emit("weapon_shot", {{"weapon", "StickyGun"}, {"shots", nullptr}, {"direction", direction}});
}

void StickyGun::Reload() {
    Log::Error("StickyGun has no magazine: Reload is not implemented");
}

void StickyGun::NextShot() {
    Log::Error("StickyGun has no magazine: NextShot is not implemented");
}

}  // namespace qm
