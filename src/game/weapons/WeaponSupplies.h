#pragma once
// What the gadgets and traps take from the inventory: batteries for the blaster, the
// shocker and flat traps, sticky bullets for the sticky gun. They go through these entries,
// which lead to the inventory; tests put their own in.
namespace qm {

class SceneObject;

struct WeaponSupplies {
    static bool (*hasBattery)();
    // Uses one battery up; false when there is none.
    static bool (*useBattery)();
    // Takes the newest sticky bullet out of the inventory and hands over its object (still
    // hidden where the inventory kept it); null when there is none.
    static SceneObject* (*takeStickyBullet)();

    // Back to the inventory's.
    static void Reset();

    // The inventory's: the battery slot's item is removed without being dropped.
    static bool InventoryHasBattery();
    static bool InventoryUseBattery();
    static SceneObject* InventoryTakeStickyBullet();
};

}  // namespace qm
