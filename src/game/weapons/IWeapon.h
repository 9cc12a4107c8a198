#pragma once
// A gadget the player fires from his hand (blaster, shocker, sticky gun): the fire button
// calls Fire on whatever of these the held object carries.
namespace qm {

class IWeapon {
public:
    virtual ~IWeapon() = default;
    virtual void Reload() = 0;
    virtual void NextShot() = 0;
    virtual void Fire() = 0;
};

}  // namespace qm
