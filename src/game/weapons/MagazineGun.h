#pragma once
// What the blaster and the shocker share: a magazine kept in the preference store, a
// battery from the inventory to refill it (1 s), a lockout between shots, and projectiles
// made from a template and pushed at the aim point.
#include <string>

#include "game/foundation/Enums.h"
#include "game/weapons/IWeapon.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace qm {

class Node;

class MagazineGun : public Component, public IWeapon {
public:
    static constexpr float kRechargeSeconds = 1;

    float fireRate = 2;  // seconds between shots
    float lastFireTime = 0;
    Ref<Node> bulletPlace;  // the muzzle; the gadget's child "Muzzle", else the gadget itself
    bool reload = false;

    void Start() override;

    void Fire() override;
    void NextShot() override;
    void Reload() override;

    int Shots() const { return shots_; }

protected:
    MagazineGun(const char* prefsKey, int magazine, Clips chargeClip);
    virtual const std::string& BulletTemplate() const = 0;
    virtual float BulletSpeed() const = 0;
    // The magazine's indicator follows the count.
    virtual void ShowShots() {}

private:
    Routine Recharge();
    void Store() const;

    const char* prefsKey_;
    int magazine_;
    Clips chargeClip_;
    int shots_ = 0;
};

}  // namespace qm
