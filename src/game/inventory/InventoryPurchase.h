#pragma once
// Names, reads and writes the two inventory files in the data folder, and adds items to a
// slot list. Files are written whole (atomically): a kill during a write leaves the old file
// or the new one, never half of one. The text form is `InventoryText`'s, the legacy files
// `LegacyInventory`'s and `LegacyConversion`'s, a damaged file goes aside through
// `InventoryAside`, a new game's start is `NewGameInventory`'s; the calls below hand over.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "game/inventory/SlotLimits.h"
#include "game/inventory/SlotsData.h"

namespace qm {

class InventoryItem;

class InventoryPurchase {
public:
    static constexpr const char* _allGameInventory = "/saveAllInventoryItemsData.json";
    static constexpr const char* _boughtInventory = "/saveBoughtInventoryItemsData.json";
    static constexpr const char* kLegacyGameInventory = "/save_inv.dat";
    static constexpr const char* kLegacyBoughtInventory = "/save_inv1.dat";

    static constexpr std::size_t kMaxSlots = SlotLimits::kMaxSlots;
    static constexpr int32_t kMaxCollectableNumber = SlotLimits::kMaxCollectableNumber;
    using ReadNotes = SlotLimits::ReadNotes;

    static std::string GameInventoryFileName() { return _allGameInventory; }
    static std::string BoughtInventoryFileName() { return _boughtInventory; }
    static std::string FileName(bool isBought) {
        return isBought ? BoughtInventoryFileName() : GameInventoryFileName();
    }

    // Data folder path + fileName.
    static std::string GetSaveFilePath(const std::string& fileName);

    // The game's or the bought list. A missing file is created empty (logged). A file read
    // only in part (a slot of the wrong shape) is moved aside and what could be read takes
    // its place; one that is no slot list at all is moved aside and read as empty.
    static SlotsData LoadFromJson(bool isBought);
    // Whether a file was set aside since the last call: the level tells the player once.
    static bool TakeDamageNotice();
    // Writes the list whole, keys in member order, indented. False (logged) on failure.
    static bool SaveToJson(const SlotsData& data, bool isBought);

    // The text form and its reader (`InventoryText`).
    static std::string ToJson(const SlotsData& data);
    static std::optional<SlotsData> FromJson(const std::string& text, std::string& error,
                                             ReadNotes* notes = nullptr);

    // Adds one item to a slot list without touching the HUD (the shop's bookkeeping).
    static void AddToInventory(SlotsData& data, const InventoryItem& item,
                               const std::string& itemNameToCheck);

    // The legacy MS-NRBF form of a slot list (`LegacyInventory`).
    static std::optional<SlotsData> FromLegacy(std::string_view bytes, std::string& error,
                                               ReadNotes* notes = nullptr);
    // One legacy MS-NRBF slot list, or none (logged) when the file is missing, damaged or
    // holds something else.
    static std::optional<SlotsData> LoadPreviousInventory(const std::string& path);
    // At the menu's start (`LegacyConversion`).
    static void ConvertLegacyFiles();
    // Before a new game's first level (`NewGameInventory`).
    static void PrepareNewGame();
};

}  // namespace qm
