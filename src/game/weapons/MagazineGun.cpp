#include "game/weapons/MagazineGun.h"

#include "game/foundation/WorldSound.h"
#include "game/inventory/WeaponSupplies.h"
#include "game/weapons/Bullet.h"
#include "game/weapons/WeaponAim.h"
#include "game/world/WorldHud.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/EventTrace.h"
#include "platform/core/LevelContext.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/io/SceneFile.h"
#include "platform/physics/Rigidbody.h"
#include "platform/storage/PlayerPrefs.h"

namespace qm {

MagazineGun::MagazineGun(const char* prefsKey, int magazine, Clips chargeClip)
    : prefsKey_(prefsKey), magazine_(magazine), chargeClip_(chargeClip) {}

void MagazineGun::Start() {
    lastFireTime = 0;
    shots_ = PlayerPrefs::GetInt(prefsKey_);
    if (shots_ < 0 || shots_ > magazine_) {
        Log::Warn(std::string(TypeName()) + ": stored " + prefsKey_ + " " + std::to_string(shots_) +
                  " is outside 0.." + std::to_string(magazine_) + "; taking it as empty");
        shots_ = 0;
    }
    if (!bulletPlace) {
        Node* muzzle = node().Find("Muzzle");
        bulletPlace = muzzle ? muzzle : &node();
    }
    Invoke([this] { ShowShots(); }, 0.1f);
}

void MagazineGun::Fire() {
    if (Time::time - lastFireTime <= fireRate || reload) return;  // ignored silently
    if (shots_ <= 0) {
        WeaponSupplies* supplies = Context().GetOrNull<WeaponSupplies>();
        if (!supplies || !supplies->HasBattery())
            WorldHud::Popup("NO_BATTERIES");
        else
            Reload();
        return;
    }
    const Vector3 muzzle = bulletPlace->Position();
    SceneObject* shot = InstantiateResource(BulletTemplate(), muzzle, Quaternion::Identity());
    if (!shot) return;  // the loader said which template is missing
    SceneObject* shooter = WeaponAim::PlayerShooter(Context());
    if (auto* bullet = shot->GetComponent<Bullet>()) bullet->shooter = shooter;
    if (auto* sound = shot->GetComponent<AudioSource>()) WorldSound::Play(*sound);
    const Vector3 direction = WeaponAim::Direction(shooter, muzzle, bulletPlace->Forward());
    if (auto* body = shot->GetComponent<Rigidbody>())
        WeaponAim::Launch(*body, direction, BulletSpeed());
    else
        Log::Error(BulletTemplate() + " has no Rigidbody; the projectile cannot fly");
    lastFireTime = Time::time;
    NextShot();
    EventTrace::Emit("weapon_shot", {{"weapon", TypeName()}, {"shots", shots_}, {"direction", direction}});
}

void MagazineGun::NextShot() {
    shots_ = std::max(0, shots_ - 1);
    Store();
    ShowShots();
}

void MagazineGun::Reload() {
    if (reload) return;
    WeaponSupplies* supplies = Context().GetOrNull<WeaponSupplies>();
    if (!supplies || !supplies->UseBattery()) {
        WorldHud::Popup("NO_BATTERIES");
        return;
    }
    StartRoutine(Recharge());
}

Routine MagazineGun::Recharge() {
    reload = true;
    EventTrace::Emit("weapon_reload", {{"weapon", TypeName()}, {"state", "started"}, {"shots", shots_}});
    WorldSound::Play(*gameObject(), chargeClip_);
    co_await WaitSeconds(kRechargeSeconds);
    shots_ = magazine_;
    Store();
    reload = false;
    ShowShots();
    EventTrace::Emit("weapon_reload", {{"weapon", TypeName()}, {"state", "done"}, {"shots", shots_}});
}

void MagazineGun::Store() const {
    PlayerPrefs::SetInt(prefsKey_, shots_);
}

}  // namespace qm
