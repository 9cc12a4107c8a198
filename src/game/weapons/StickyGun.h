#pragma once
// The sticky gun: no magazine; each shot launches a sticky bullet taken from the inventory.
#include "game/weapons/IWeapon.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace qm {

class Node;

class StickyGun : public Component, public IWeapon {
    QM_COMPONENT(StickyGun)
public:
    float stickyFireRate = 0.5f;
    Ref<Node> bulletPlace;  // the muzzle; the gadget's child "Muzzle", else the gadget itself
    float stickybulletSpeed = 2000;
    float lastFireTime = 0;

    void Reflect(Fields& f) override;
    void Start() override;

    void Fire() override;
    // Not part of its firing: a call is a mistake, logged.
    void Reload() override;
    void NextShot() override;
};

}  // namespace qm
