#include "game/inventory/ShopDelivery.h"

#include "game/inventory/Inventory.h"
#include "game/inventory/InventoryHands.h"
#include "game/inventory/InventoryItem.h"
#include "game/inventory/InventoryPurchase.h"
#include "game/inventory/SlotsData.h"
#include "platform/core/Engine.h"
#include "platform/core/EventTrace.h"
#include "platform/core/LevelContext.h"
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

struct FileWriter : InventoryWriter {
    bool Save(const SlotsData& data, bool isBought) override {
        return InventoryPurchase::SaveToJson(data, isBought);
    }
};

// The game file first, then the bought file; when the second fails the first goes back to
// what it held. Should that fail too, the game file holds the item, so the sale stands: the
// player pays for what his inventory holds (only the bought list misses it).
bool WriteBoth(InventoryWriter& files, const SlotsData& gameBefore, const SlotsData& game,
               const SlotsData& bought) {
    if (!files.Save(game, false)) return false;
    if (files.Save(bought, true)) return true;
    if (files.Save(gameBefore, false)) return false;
    Log::Error(
        "ShopDelivery: the game inventory could not be put back; it keeps the item, and the sale stands");
    return true;
}

bool DeliverInMenu(const std::string& itemPath, InventoryItem& item, InventoryWriter& files) {
    const std::string key = KeyOf(itemPath);
    SlotsData game = InventoryPurchase::LoadFromJson(false);
    SlotsData bought = InventoryPurchase::LoadFromJson(true);
    const SlotsData gameBefore = game;
    InventoryPurchase::AddToInventory(game, item, key);
    InventoryPurchase::AddToInventory(bought, item, key);
    return WriteBoth(files, gameBefore, game, bought);
}

bool DeliverInGame(InventoryItem& item, InventoryWriter& files) {
    Inventory* inventory = Inventory::Instance.Get();
    if (!inventory) {
        Log::Error("ShopDelivery: no inventory in this level; \"" + item.ItemName + "\" is not sold");
        return false;
    }
    SceneObject& obj = *item.gameObject();
    if (InventoryHands* hands = inventory->Context().GetOrNull<InventoryHands>())
        obj.node.SetParent(hands->Body(), false);
    obj.node.SetLocalPosition(Vector3::Zero());
    obj.name = InventoryItem::StripClone(obj.name);
    obj.SetActive(false);
    SlotsData bought = InventoryPurchase::LoadFromJson(true);
    const SlotsData gameBefore = inventory->_gameSlotsData;
    return inventory->AddBought(item, [&](const SlotsData& game) {
        InventoryPurchase::AddToInventory(bought, item, obj.name);
        if (!WriteBoth(files, gameBefore, game, bought)) return false;
        inventory->_boughtSlotsData = bought;
        return true;
    });
}

}  // namespace

bool ShopDelivery::Deliver(const std::string& itemPath, bool inMenu) {
    FileWriter files;
    return Deliver(itemPath, inMenu, files);
}

bool ShopDelivery::Deliver(const std::string& itemPath, bool inMenu, InventoryWriter& files) {
    SceneObject* obj = InstantiateResource(itemPath);
    auto* item = obj ? obj->GetComponent<InventoryItem>() : nullptr;
    if (!item) {
        Log::Error("ShopDelivery: \"" + itemPath + "\" is not an inventory item template");
        if (obj) Engine::Current()->Destroy(obj);
        return false;
    }
    item->SetIsBought(true);
    const bool delivered = inMenu ? DeliverInMenu(itemPath, *item, files) : DeliverInGame(*item, files);
    // In the menus the object was only needed to read the item; in a level a refused one goes.
    if (inMenu || !delivered) Engine::Current()->Destroy(obj);
    EventTrace::Emit("shop_delivery",
                     {{"item", KeyOf(itemPath)}, {"menu", inMenu}, {"delivered", delivered}});
    return delivered;
}

}  // namespace qm
