#include "game/inventory/Inventory.h"

#include "game/inventory/InventoryItem.h"
#include "game/inventory/UIInventorySlot.h"
#include "platform/core/ComponentRegistry.h"

namespace qm {

REGISTER_COMPONENT(Inventory);

Ref<Inventory> Inventory::Instance;
Event Inventory::InvSlotHintEvent;
Node* (*Inventory::playerBody)() = nullptr;

void Inventory::Awake() {}
void Inventory::OnEnable() {}
void Inventory::OnDisable() {}
void Inventory::Start() {}
void Inventory::OnDestroy() {}
bool Inventory::AddToInventory(InventoryItem&, bool) {
    return false;
}
void Inventory::RemoveFromInventory(InventoryItem&, bool) {}
int Inventory::FindFirstFreeUISlot(bool) const {
    return -1;
}
UIInventorySlot* Inventory::FirstActiveSlot() const {
    return nullptr;
}
void Inventory::RescanTraps() {}
void Inventory::ShowFullInventoryPopUp() {}
int Inventory::MaxSlotCount() {
    return kDefaultMaxSlotCount;
}
void Inventory::MaxSlotCount(int) {}
std::vector<Ref<InventoryItem>>* Inventory::StackOf(const std::string&) {
    return nullptr;
}
InventoryItem* Inventory::Template(const std::string&) const {
    return nullptr;
}
UIInventorySlot* Inventory::SlotHolding(const std::string&) const {
    return nullptr;
}

}  // namespace qm
