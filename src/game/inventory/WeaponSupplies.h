#pragma once
// What the gadgets and traps take from the inventory: batteries for the blaster, the
// shocker and flat traps, sticky bullets for the sticky gun. The inventory provides it in
// the level's context; tests provide their own. Without one there is nothing to take.
namespace qm {

class SceneObject;

class WeaponSupplies {
public:
    virtual ~WeaponSupplies() = default;
    virtual bool HasBattery() = 0;
    // Uses one battery up; false when there is none.
    virtual bool UseBattery() = 0;
    // Takes the newest sticky bullet out of the inventory and hands over its object (still
    // hidden where the inventory kept it); null when there is none.
    virtual SceneObject* TakeStickyBullet() = 0;
};

}  // namespace qm
