#pragma once
// Where the shop's purchases go: in the menus into both inventory files, in a level into
// the live inventory as bought items (they then survive a new game through the bought file).
// A delivery writes both files or neither: a refused one leaves the inventory, its slots and
// both files as they were, and the shop keeps the apples.
#include <string>

namespace qm {

struct SlotsData;

// Writes one inventory list whole: the data folder's files, or a test's stand-in that
// fails on cue.
struct InventoryWriter {
    virtual ~InventoryWriter() = default;
    virtual bool Save(const SlotsData& data, bool isBought) = 0;
};

struct ShopDelivery {
    // `itemPath` is a template path ("InventoryItems/Battery"). False when nothing took it.
    static bool Deliver(const std::string& itemPath, bool inMenu);
    static bool Deliver(const std::string& itemPath, bool inMenu, InventoryWriter& files);
};

}  // namespace qm
