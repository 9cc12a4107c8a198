#pragma once
// Where the shop's purchases go: the inventory, above the shop. In a level the inventory
// provides it in the level's context, in the menus the main menu does; both lead to the
// one delivery (ShopDelivery). Without one, items are not sold (logged) and the apples stay.
#include <string>

namespace qm {

class PurchaseDelivery {
public:
    virtual ~PurchaseDelivery() = default;
    // `itemPath` is a template path ("InventoryItems/Battery"); `inMenu` tells whether it was
    // bought in the menu (the save files only) or in a level (the live inventory). True once
    // the item is kept.
    virtual bool DeliverToInventory(const std::string& itemPath, bool inMenu) = 0;
};

}  // namespace qm
