#pragma once
// Names, reads and writes the two inventory files in the data folder, and converts the
// legacy binary files once. Files are written whole (atomically): a kill during a write
// leaves the old file or the new one, never half of one.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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

    // What a reader left out of a list or read otherwise than written, one line each.
    using ReadNotes = std::vector<std::string>;

    // The game's or the bought list. A missing file is created empty (logged). A file read
    // only in part (a slot of the wrong shape) is moved aside and what could be read takes
    // its place; one that is no slot list at all is moved aside and read as empty.
    static SlotsData LoadFromJson(bool isBought);
    // Whether a file was set aside since the last call: the level tells the player once.
    static bool TakeDamageNotice();
    // Writes the list whole, keys in member order, indented. False (logged) on failure.
    static bool SaveToJson(const SlotsData& data, bool isBought);

    // The text form, and its reader (any whitespace, any key order, missing keys as defaults).
    // None when the text is no slot list. Without `notes` a slot of the wrong shape refuses
    // the whole text; with them it is left out (an integral count "2.0" is read) and noted.
    static std::string ToJson(const SlotsData& data);
    static std::optional<SlotsData> FromJson(const std::string& text, std::string& error,
                                             ReadNotes* notes = nullptr);

    // Adds one item to a slot list without touching the HUD (the shop's bookkeeping).
    static void AddToInventory(SlotsData& data, const InventoryItem& item,
                               const std::string& itemNameToCheck);

    // The legacy MS-NRBF form of a slot list; none when it is damaged or holds something
    // else. With `notes` a slot that does not read (a name that is not UTF-8) is left out
    // and noted. Counts and slots past the caps are cut (noted).
    static std::optional<SlotsData> FromLegacy(std::string_view bytes, std::string& error,
                                               ReadNotes* notes = nullptr);
    // One legacy MS-NRBF slot list, or none (logged) when the file is missing, damaged or
    // holds something else.
    static std::optional<SlotsData> LoadPreviousInventory(const std::string& path);
    // Converts "/save_inv.dat" and "/save_inv1.dat" when present and deletes each whose
    // every slot was written; one converted in part, or stale beside a JSON file that holds
    // slots already, is moved aside instead.
    static void ConvertLegacyFiles();
    // Before a new game's first level: the game inventory becomes the bought items, or empty.
    // The bought file is kept for the new games after this one.
    static void PrepareNewGame();
};

}  // namespace qm
