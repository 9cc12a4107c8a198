/*
 * Derives an item's kind and picture from its object's name and files the item in the stack for
 * its tag. The name is read again on each enable, and the inventory matches saved slots, templates
 * and HUD slots by it.
 */
#include "game/inventory/InventoryItem.h"

#include "game/foundation/ConstNames.h"
#include "game/inventory/Inventory.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Fields.h"
#include "platform/core/SceneObject.h"

namespace qm {

REGISTER_COMPONENT(InventoryItem);

void InventoryItem::Reflect(Fields& f) {
    f("_isBought", _isBought);
    f("isCollectable", isCollectable);
    f("isKey", isKey);
}

std::string InventoryItem::StripClone(const std::string& name) {
    static const std::string clone = "(Clone)";
    std::string out = name;
    // Repeated copying can add several suffixes, so the search runs until none is left. Trailing
    // blanks go afterwards: "Apple (Clone)" becomes "Apple " and then "Apple".
    for (size_t at; (at = out.find(clone)) != std::string::npos;) out.erase(at, clone.size());
    while (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

void InventoryItem::Awake() {
    TakeNameAndSprite();
}

void InventoryItem::OnEnable() {
    TakeNameAndSprite();
    // A spawned apple loses its "(Clone)" so it reads as its kind everywhere.
    if (gameObject()->CompareTag(ConstNames::APPLE_TAG)) gameObject()->name = ItemName;
}

void InventoryItem::TakeNameAndSprite() {
    ItemName = StripClone(gameObject()->name);
    Sprite = std::string(kSpriteFolder) + ItemName;
}

// Touches only the live stack, not the saved number, which suits a rebuild from the saved list.
// AddToInventory appends the item itself, so using both would stack it twice.
void InventoryItem::AddToCorrectInventoryList() {
    if (!isCollectable || !Inventory::Instance) return;
    static const char* const kTags[] = {ConstNames::APPLE_TAG,         ConstNames::BATTERY_TAG,
                                        ConstNames::STICKY_BULLET_TAG, ConstNames::SOUND_TRAP_TAG,
                                        ConstNames::ELECTRO_TRAP_TAG,  ConstNames::ICE_TRAP_TAG};
    for (const char* tag : kTags) {
        if (!gameObject()->CompareTag(tag)) continue;
        if (auto* stack = Inventory::Instance->StackOf(tag)) stack->emplace_back(this);
        return;
    }
}

}  // namespace qm
