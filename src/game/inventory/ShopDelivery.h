#pragma once
// Where the shop's purchases go: in the menus into both inventory files, in a level into
// the live inventory as bought items (they then survive a new game through the bought file).
#include <string>

namespace qm {

struct ShopDelivery {
    // `itemPath` is a template path ("InventoryItems/Battery"). False when nothing took it.
    static bool Deliver(const std::string& itemPath, bool inMenu);
    // Points the shop at Deliver; every scene with a shop calls it when it starts.
    static void Install();
};

}  // namespace qm
