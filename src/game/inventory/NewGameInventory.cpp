#include "game/inventory/NewGameInventory.h"

#include <string>

#include "game/inventory/InventoryPurchase.h"
#include "platform/core/EventTrace.h"
#include "platform/storage/DataFolder.h"

namespace qm {
namespace {

void DeleteGameInventory(const std::string& path) {
    DataFolder::Delete(path);
    EventTrace::Emit("inventory_deleted", {{"file", InventoryPurchase::_allGameInventory}});
}

}  // namespace

void NewGameInventory::PrepareNewGame() {
    const std::string game = InventoryPurchase::GetSaveFilePath(InventoryPurchase::_allGameInventory);
    if (!DataFolder::Exists(game)) return;
    if (!DataFolder::Exists(InventoryPurchase::GetSaveFilePath(InventoryPurchase::_boughtInventory))) {
        DeleteGameInventory(game);
        return;
    }
    // The bought file stays: it is what the player paid for and still holds, and every
    // later new game starts from it again.
    if (InventoryPurchase::SaveToJson(InventoryPurchase::LoadFromJson(true), false)) return;
    // Better an empty start than the last game's inventory in a new game.
    DeleteGameInventory(game);
}

}  // namespace qm
