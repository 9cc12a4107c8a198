#include "game/weapons/WeaponSupplies.h"

#include <string>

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

// Takes the newest item of a stackable kind out of the inventory through the slot that
// shows it, as a tap-free removal: the slot's books and the saved file follow.
InventoryItem* TakeNewest(const char* kind) {
    Inventory* inventory = Inventory::Instance.Get();
    InventoryItem* item = inventory ? inventory->StackTop(kind) : nullptr;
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
    return inventory && inventory->StackTop(ConstNames::BATTERY);
}

bool WeaponSupplies::InventoryUseBattery() {
    Inventory* inventory = Inventory::Instance.Get();
    if (!inventory) return false;
    InventoryItem* battery = TakeNewest(ConstNames::BATTERY);
    if (!battery) return false;
    // Used up: it never comes back, so its hidden object goes.
    battery->gameObject()->GetEngine().Destroy(battery->gameObject());
    return true;
}

SceneObject* WeaponSupplies::InventoryTakeStickyBullet() {
    Inventory* inventory = Inventory::Instance.Get();
    if (!inventory) return nullptr;
    InventoryItem* bullet = TakeNewest(ConstNames::STICKY_BULLET);
    return bullet ? bullet->gameObject() : nullptr;
}

}  // namespace qm
