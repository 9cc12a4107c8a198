#pragma once
// The fire button: Fire shoots the held gadget, RechargeTrap puts a battery into the held
// flat trap; each does nothing for the other kind.
namespace qm {

class PlayerFire {
public:
    static void Fire();
    static void RechargeTrap();
    static void PressFireButton();
};

}  // namespace qm
