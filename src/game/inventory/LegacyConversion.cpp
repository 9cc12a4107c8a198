#include "game/inventory/LegacyConversion.h"

#include <optional>
#include <string>

#include "game/inventory/InventoryAside.h"
#include "game/inventory/InventoryPurchase.h"
#include "game/inventory/InventoryText.h"
#include "game/inventory/LegacyInventory.h"
#include "platform/core/EventTrace.h"
#include "platform/core/Log.h"
#include "platform/storage/DataFolder.h"

namespace qm {
namespace {

// A game or bought file that already holds slots is newer than any legacy file: the
// legacy one is from before the update and goes aside unread.
bool HoldsSlots(const std::string& jsonPath) {
    if (!DataFolder::Exists(jsonPath)) return false;
    std::string error;
    const std::optional<std::string> text = DataFolder::Read(jsonPath);
    const std::optional<SlotsData> data =
        text ? InventoryText::FromJson(*text, error, nullptr) : std::nullopt;
    // One we cannot read is not ours to judge here: its own reader sets it aside.
    return !data || !data->_slots.empty();
}

void ConvertLegacy(const char* legacyName, bool isBought) {
    const std::string path = InventoryPurchase::GetSaveFilePath(legacyName);
    if (!DataFolder::Exists(path)) return;
    const std::string jsonName = InventoryPurchase::FileName(isBought);
    const std::string jsonPath = InventoryPurchase::GetSaveFilePath(jsonName);
    if (HoldsSlots(jsonPath)) {
        const std::string moved =
            DataFolder::MoveAside(path, "a stale legacy inventory: '" + jsonPath + "' is newer and is kept");
        EventTrace::Emit(
            "inventory_stale",
            {{"file", legacyName},
             {"moved_to", moved.empty() ? TraceValue() : TraceValue(legacyName + moved.substr(path.size()))},
             {"kept", jsonName}});
        return;
    }
    std::string error;
    SlotLimits::ReadNotes notes;
    std::optional<SlotsData> data = LegacyInventory::ReadFile(path, error, &notes);
    if (!data) {
        // Set aside, so the next start does not try it again.
        InventoryAside::SetAside(path, legacyName, "legacy inventory " + error, 0);
        return;
    }
    if (isBought)
        for (Slot& s : data->_slots) s.isBought = true;
    if (!InventoryPurchase::SaveToJson(*data, isBought)) {
        Log::Error(std::string("legacy inventory '") + path +
                   "' not converted; it is kept for the next start");
        return;
    }
    Log::Info("converted legacy inventory '" + path + "' (" + std::to_string(data->_slots.size()) +
              " slots)");
    EventTrace::Emit("inventory_converted",
                     {{"from", legacyName}, {"to", jsonName}, {"slots", data->_slots.size()}});
    // Deleted only when the new file holds everything the old one did.
    if (!notes.empty()) {
        InventoryAside::SetAside(path, legacyName,
                                 "legacy inventory converted in part: " + SlotLimits::Joined(notes),
                                 data->_slots.size());
    } else if (!DataFolder::Delete(path)) {
        Log::Error("converted legacy inventory '" + path + "' could not be deleted");
    }
}

}  // namespace

void LegacyConversion::ConvertLegacyFiles() {
    ConvertLegacy(InventoryPurchase::kLegacyGameInventory, false);
    ConvertLegacy(InventoryPurchase::kLegacyBoughtInventory, true);
}

}  // namespace qm
