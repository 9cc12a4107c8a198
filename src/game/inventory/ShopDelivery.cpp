/*
 * Delivers one shop purchase by creating the item from its template and recording it. Install
 * stores Deliver in the shop's function pointer. Deliver marks the new object as bought and then
 * takes one of two paths: in the menus both saved lists are updated, in a level the live inventory
 * takes the object and the bought list is updated after it. The object survives only when a
 * level's delivery succeeds.
 */
#include "game/inventory/ShopDelivery.h"

#include "game/inventory/Inventory.h"
#include "game/inventory/InventoryHands.h"
#include "game/inventory/InventoryItem.h"
#include "game/inventory/InventoryPurchase.h"
#include "game/shop/SuperShop.h"
#include "platform/core/Engine.h"
#include "platform/core/EventTrace.h"
#include "platform/core/Log.h"
#include "platform/core/Node.h"
#include "platform/core/SceneObject.h"
#include "platform/io/SceneFile.h"

namespace qm {
namespace {

// The text after the last "/" of a template path.
std::string KeyOf(const std::string& itemPath) {
    // "InventoryItems/Battery" gives "Battery"; a path without a slash is returned whole.
    const size_t slash = itemPath.rfind('/');
    return slash == std::string::npos ? itemPath : itemPath.substr(slash + 1);
}

// The template's key is passed as the name to check, so a collectable whose ItemName equals it
// joins its stack in each list.
bool DeliverInMenu(const std::string& itemPath, InventoryItem& item) {
    const std::string key = KeyOf(itemPath);
    SlotsData game = InventoryPurchase::LoadFromJson(false);
    SlotsData bought = InventoryPurchase::LoadFromJson(true);
    InventoryPurchase::AddToInventory(game, item, key);
    InventoryPurchase::AddToInventory(bought, item, key);
    // The game list is written first, and the bought list only if that succeeded.
    return InventoryPurchase::SaveToJson(game, false) && InventoryPurchase::SaveToJson(bought, true);
}

bool DeliverInGame(InventoryItem& item) {
    // Checked before the object is touched; on false, Deliver destroys it.
    if (!Inventory::Instance) {
        Log::Error("ShopDelivery: no inventory in this level; \"" + item.ItemName + "\" is not sold");
        return false;
    }
    SceneObject& obj = *item.gameObject();
    // The object is parked under the player's hands at the origin and switched off, so it is
    // carried without being visible.
    if (InventoryHands::Instance) obj.node.SetParent(InventoryHands::Instance->Body(), false);
    obj.node.SetLocalPosition(Vector3::Zero());
    // Must run before the bought list is updated: the resulting name is what AddToInventory
    // compares with ItemName to decide on stacking.
    obj.name = InventoryItem::StripClone(obj.name);
    obj.SetActive(false);
    // The live inventory decides first. If it refuses the item, the bought list is left alone.
    if (!Inventory::Instance->AddToInventory(item, true)) return false;
    SlotsData bought = InventoryPurchase::LoadFromJson(true);
    InventoryPurchase::AddToInventory(bought, item, obj.name);
    return InventoryPurchase::SaveToJson(bought, true);
}

}  // namespace

bool ShopDelivery::Deliver(const std::string& itemPath, bool inMenu) {
    SceneObject* obj = InstantiateResource(itemPath);
    auto* item = obj ? obj->GetComponent<InventoryItem>() : nullptr;
    if (!item) {
        Log::Error("ShopDelivery: \"" + itemPath + "\" is not an inventory item template");
        if (obj) Engine::Current()->Destroy(obj);
        return false;
    }
    // Has to precede the delivery, because AddToInventory copies the item's bought flag into the
    // slot it builds.
    item->SetIsBought(true);
    const bool delivered = inMenu ? DeliverInMenu(itemPath, *item) : DeliverInGame(*item);
    // In the menus the object was only needed to read the item; in a level a refused one goes.
    if (inMenu || !delivered) Engine::Current()->Destroy(obj);
    // Sent for accepted and refused deliveries alike; a path that is not an item template returned
    // earlier without an event.
    EventTrace::Emit("shop_delivery",
                     {{"item", KeyOf(itemPath)}, {"menu", inMenu}, {"delivered", delivered}});
    return delivered;
}

void ShopDelivery::Install() {
    SuperShop::DeliverToInventory = &ShopDelivery::Deliver;
}

}  // namespace qm
