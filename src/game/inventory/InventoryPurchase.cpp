/*
 * Loads and saves the found and the bought slot lists as JSON, one file each, and adds single
 * items to a list in memory. Loading checks size, then readability, then content, and falls back
 * to an empty or partial list instead of failing. Adding an item doesn't write anything, so the
 * caller has to save afterwards. Text parsing, legacy formats and new-game setup are passed on to
 * their own classes.
 */
#include "game/inventory/InventoryPurchase.h"

#include <filesystem>
#include <utility>

#include "game/inventory/InventoryAside.h"
#include "game/inventory/InventoryItem.h"
#include "game/inventory/InventoryText.h"
#include "game/inventory/LegacyConversion.h"
#include "game/inventory/LegacyInventory.h"
#include "game/inventory/NewGameInventory.h"
#include "platform/core/EventTrace.h"
#include "platform/core/Log.h"
#include "platform/storage/DataFolder.h"

namespace qm {

std::string InventoryPurchase::GetSaveFilePath(const std::string& fileName) {
    return DataFolder::FilePath(fileName);
}

bool InventoryPurchase::TakeDamageNotice() {
    return InventoryAside::TakeDamageNotice();
}

SlotsData InventoryPurchase::LoadFromJson(bool isBought) {
    const std::string file = FileName(isBought);
    const std::string path = GetSaveFilePath(file);
    if (!DataFolder::Exists(path)) {
        // A first start has no file yet: worth a line in the log, not an error.
        Log::Warn("Unable to find saveFile in path: " + path + " New file has been created!");
        SlotsData empty;
        SaveToJson(empty, isBought);
        return empty;
    }
    std::error_code ec;
    const std::uintmax_t bytes = std::filesystem::file_size(path, ec);
    // The size is checked before reading, so an oversized file is never pulled into memory. If the
    // size can't be queried, ec is set, the check is skipped and the read below decides.
    if (!ec && bytes > SlotLimits::kMaxFileBytes) {
        InventoryAside::SetAside(
            path, file, std::to_string(bytes) + " bytes long; an inventory takes a few kilobytes", 0);
        return {};
    }
    std::optional<std::string> text = DataFolder::Read(path);
    if (!text) {
        // Unlike damaged content, a failed read leaves the file in place and raises no damage
        // notice.
        Log::Error("inventory '" + path + "' cannot be read; the game goes on with an empty list");
        return {};
    }
    std::string error;
    ReadNotes notes;
    std::optional<SlotsData> data = InventoryText::FromJson(*text, error, &notes);
    if (!data) {
        InventoryAside::SetAside(path, file, error, 0);
        return {};
    }
    // Notes mean the text parsed but not all of it could be used. SetAside has to come before
    // SaveToJson: both work on the same path, and in the reverse order the repaired list would be
    // moved away instead of the original.
    if (!notes.empty()) {
        // What could be read takes the file's place; the original stays beside it.
        InventoryAside::SetAside(path, file, "read in part: " + SlotLimits::Joined(notes),
                                 data->_slots.size());
        SaveToJson(*data, isBought);
    }
    // The list sits inside the optional, so without the move it would be copied on return.
    return std::move(*data);
}

bool InventoryPurchase::SaveToJson(const SlotsData& data, bool isBought) {
    const std::string file = FileName(isBought);
    // The event is emitted only after a successful write; on false the caller still holds its list
    // in memory.
    if (!DataFolder::WriteAtomic(GetSaveFilePath(file), InventoryText::ToJson(data),
                                 DataFolder::Contents::Progress))
        return false;  // logged, and the player told
    EventTrace::Emit("inventory_saved", {{"file", file}, {"slots", data._slots.size()}});
    return true;
}

std::string InventoryPurchase::ToJson(const SlotsData& data) {
    return InventoryText::ToJson(data);
}

std::optional<SlotsData> InventoryPurchase::FromJson(const std::string& text, std::string& error,
                                                     ReadNotes* notes) {
    return InventoryText::FromJson(text, error, notes);
}

// Stacks only when the item is collectable and its name equals itemNameToCheck. With "Apple" for
// both, a slot holding 3 goes to 4, and without such a slot a new one starts at 1. In other cases
// a new slot is appended, even if the name is already listed. A full stack or full list leaves the
// data unchanged, with only a log line.
void InventoryPurchase::AddToInventory(SlotsData& data, const InventoryItem& item,
                                       const std::string& itemNameToCheck) {
    Slot slot(item.ItemName, item.IsBought(), item.isCollectable);
    if (item.ItemName == itemNameToCheck && item.isCollectable) {
        if (Slot* held = data.Find(item.ItemName)) {
            if (held->CollectableNumber >= kMaxCollectableNumber) {
                Log::Warn("the '" + item.ItemName + "' slot already holds " +
                          std::to_string(kMaxCollectableNumber));
                return;
            }
            ++held->CollectableNumber;
            return;
        }
        slot.CollectableNumber = 1;
    }
    if (data._slots.size() >= kMaxSlots) {
        Log::Warn("the slot list already holds " + std::to_string(kMaxSlots) + " slots; '" + item.ItemName +
                  "' not added");
        return;
    }
    slot._isFinded = true;
    data._slots.push_back(std::move(slot));
}

std::optional<SlotsData> InventoryPurchase::FromLegacy(std::string_view bytes, std::string& error,
                                                       ReadNotes* notes) {
    return LegacyInventory::FromLegacy(bytes, error, notes);
}

std::optional<SlotsData> InventoryPurchase::LoadPreviousInventory(const std::string& path) {
    std::string error;
    std::optional<SlotsData> data = LegacyInventory::ReadFile(path, error, nullptr);
    // No notes are collected here, and the error goes to the log, so the caller sees just an empty
    // optional.
    if (!data) Log::Error("legacy inventory '" + path + "' " + error);
    return data;
}

void InventoryPurchase::ConvertLegacyFiles() {
    LegacyConversion::ConvertLegacyFiles();
}

void InventoryPurchase::PrepareNewGame() {
    NewGameInventory::PrepareNewGame();
}

}  // namespace qm
