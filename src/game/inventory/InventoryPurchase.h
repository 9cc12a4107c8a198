#pragma once
// Names, reads and writes the two inventory files in the data folder, and converts the
// legacy binary files once. Files are written whole (atomically): a kill during a write
// leaves the old file or the new one, never half of one.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "game/inventory/SlotsData.h"

namespace qm {

class InventoryItem;

class InventoryPurchase {
public:
    static constexpr const char* _allGameInventory = "/saveAllInventoryItemsData.json";
    static constexpr const char* _boughtInventory = "/saveBoughtInventoryItemsData.json";
    static constexpr const char* kLegacyGameInventory = "/save_inv.dat";
    static constexpr const char* kLegacyBoughtInventory = "/save_inv1.dat";

    // What a list read from a file may hold: more is cut to these (logged), so a hostile
    // file cannot have the level start build millions of objects. AddToInventory keeps to
    // them too, so the game never writes a list it would cut.
    static constexpr std::size_t kMaxSlots = 1000;
    static constexpr int32_t kMaxCollectableNumber = 9999;

    static std::string GameInventoryFileName() { return _allGameInventory; }
    static std::string BoughtInventoryFileName() { return _boughtInventory; }

    // Data folder path + fileName.
    static std::string GetSaveFilePath(const std::string& fileName);

    // The game's or the bought list. A missing file is created empty (logged); a file that
    // does not parse is moved aside (logged) and read as empty, and is not overwritten.
    static SlotsData LoadFromJson(bool isBought);
    // Writes the list whole, keys in member order, indented. False (logged) on failure.
    static bool SaveToJson(const SlotsData& data, bool isBought);

    // The text form, and its reader (any whitespace, any key order, missing keys as defaults).
    static std::string ToJson(const SlotsData& data);
    static std::optional<SlotsData> FromJson(const std::string& text, std::string& error);

    // Adds one item to a slot list without touching the HUD (the shop's bookkeeping).
    static void AddToInventory(SlotsData& data, const InventoryItem& item,
                               const std::string& itemNameToCheck);

    // One legacy MS-NRBF slot list, or none (logged) when the file is missing, damaged or
    // holds something else.
    static std::optional<SlotsData> LoadPreviousInventory(const std::string& path);
    // Converts "/save_inv.dat" and "/save_inv1.dat" when present, then deletes them.
    static void ConvertLegacyFiles();
    // Before a new game's first level: the game inventory becomes the bought items, or empty.
    // The bought file is kept for the new games after this one.
    static void PrepareNewGame();
};

}  // namespace qm
