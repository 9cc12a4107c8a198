#include "game/weapons/WeaponSupplies.h"

#include <string>
#include <vector>

#include "game/foundation/ConstNames.h"
#include "game/inventory/Inventory.h"
#include "game/inventory/InventoryItem.h"
#include "game/inventory/UIInventorySlot.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"

namespace qm {

bool (*WeaponSupplies::hasBattery)() = &WeaponSupplies::InventoryHasBattery;
bool (*WeaponSupplies::useBattery)() = &WeaponSupplies::InventoryUseBattery;
SceneObject* (*WeaponSupplies::takeStickyBullet)() = &WeaponSupplies::InventoryTakeStickyBullet;

void WeaponSupplies::Reset() {
    hasBattery = &InventoryHasBattery;
    useBattery = &InventoryUseBattery;
    takeStickyBullet = &InventoryTakeStickyBullet;
}

namespace {

// The newest live item of a stack (objects destroyed meanwhile are skipped).
InventoryItem* Newest(std::vector<Ref<InventoryItem>>& stack) {
    while (!stack.empty() && !stack.back()) stack.pop_back();
    return stack.empty() ? nullptr : stack.back().Get();
}

// Takes the newest item of a stackable kind out of the inventory through the slot that
// shows it, as a tap-free removal: the slot's books and the saved file follow.
InventoryItem* TakeNewest(const char* kind, std::vector<Ref<InventoryItem>>& stack) {
    Inventory* inventory = Inventory::Instance.Get();
    InventoryItem* item = inventory ? Newest(stack) : nullptr;
    if (!item) return nullptr;
    if (UIInventorySlot* slot = inventory->SlotHolding(kind)) {
        slot->_attachedTransform = &item->node();
        slot->DelFromInventory(false);
    } else {
        Log::Warn(std::string("WeaponSupplies: no HUD slot shows the ") + kind +
                  " stack; taking the item from the inventory alone");
        inventory->RemoveFromInventory(*item, false);
    }
    return item;
}

}  // namespace

bool WeaponSupplies::InventoryHasBattery() {
    Inventory* inventory = Inventory::Instance.Get();
    return inventory && Newest(inventory->Batteries);
}

bool WeaponSupplies::InventoryUseBattery() {
    Inventory* inventory = Inventory::Instance.Get();
    if (!inventory) return false;
    InventoryItem* battery = TakeNewest(ConstNames::BATTERY, inventory->Batteries);
    if (!battery) return false;
    // Used up: it never comes back, so its hidden object goes.
    battery->gameObject()->GetEngine().Destroy(battery->gameObject());
    return true;
}

SceneObject* WeaponSupplies::InventoryTakeStickyBullet() {
    Inventory* inventory = Inventory::Instance.Get();
    if (!inventory) return nullptr;
    InventoryItem* bullet = TakeNewest(ConstNames::STICKY_BULLET, inventory->StickyBullets);
    return bullet ? bullet->gameObject() : nullptr;
}

}  // namespace qm
