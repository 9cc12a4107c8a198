#pragma once
// The level's inventory: the slot bookkeeping of the HUD strip, the stacks of the six
// stackable kinds, and the saved list it rebuilds from at the level's start and writes
// after every change. Picked-up objects are kept as hidden children of the player's body.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "game/hud/HudAnswerers.h"
#include "game/inventory/SlotsData.h"
#include "game/inventory/WeaponSupplies.h"
#include "game/quests/EnemyTrapSupply.h"
#include "game/shop/PurchaseDelivery.h"
#include "game/world/WorldInventory.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"

namespace qm {

class InventoryItem;
class UIInventorySlot;
class Node;
class SceneObject;

class Inventory : public Component,
                  public EnemyTrapSupply,
                  public WorldInventory,
                  public WeaponSupplies,
                  public PurchaseDelivery,
                  public ShownInventorySlots {
    QM_COMPONENT(Inventory)
public:
    static constexpr int kDefaultMaxSlotCount = 5;

    static Ref<Inventory> Instance;
    static Event InvSlotHintEvent;

    std::vector<std::string> _inventoryItems;  // the template names under "InventoryItems/"
    std::vector<Ref<UIInventorySlot>> _uiSlots;
    SlotsData _gameSlotsData;
    SlotsData _boughtSlotsData;
    std::vector<Ref<InventoryItem>> sceneItems;
    std::vector<Ref<InventoryItem>> Apples, StickyBullets, Batteries, SoundTraps, ElectroTraps, IceTraps;
    int maxSlotCount = kDefaultMaxSlotCount;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void OnDestroy() override;

    bool AddToInventory(InventoryItem& item, bool boughtFromShop);
    // A purchase: the item goes in as bought from the shop only when `commit`, handed the
    // new game list, writes it; otherwise the inventory and its slots stay as they were.
    bool AddBought(InventoryItem& item, const std::function<bool(const SlotsData& game)>& commit);
    void RemoveFromInventory(InventoryItem& item, bool drop);
    int FindFirstFreeUISlot(bool shop) const;
    UIInventorySlot* FirstActiveSlot() const;
    SceneObject* FirstShownSlot() const override;
    // The night's enemy traps (EnemyTrapSupply).
    void RescanTraps() override;
    int CarriedTraps(int point) override;
    SceneObject* SpawnEnemyTrap(int point, Vector3 at, Quaternion facing) override;
    // The mechanisms' hand-overs (WorldInventory): a valve fitted on its gate, the alien key activated.
    void HandOverValve(SceneObject& valve, Node& place) override;
    void SwapAlienKeys(SceneObject& heldKey, SceneObject& activated) override;
    void ShowFullInventoryPopUp();
    // The shop's purchases in a level (PurchaseDelivery), through ShopDelivery.
    bool DeliverToInventory(const std::string& itemPath, bool inMenu) override;
    // What the gadgets and traps take (WeaponSupplies).
    bool HasBattery() override;
    bool UseBattery() override;
    SceneObject* TakeStickyBullet() override;

    static int MaxSlotCount();
    static void MaxSlotCount(int count);

    // The live stack of a stackable kind ("Apple", "Battery", ...), or null for any other name.
    std::vector<Ref<InventoryItem>>* StackOf(const std::string& itemName);
    // How many items a stack holds, with and without objects.
    int StackCount(const std::string& itemName);
    // The item a stack's slot hands out (made from the reserve when the objects ran out),
    // or null when the stack is empty.
    InventoryItem* StackTop(const std::string& itemName);
    // Whether "InventoryItems/" holds a template of this kind.
    bool HasTemplate(const std::string& itemName) const;
    // The first HUD slot whose item is of this kind, or null.
    UIInventorySlot* SlotHolding(const std::string& itemName) const;

    // A trap the slot may hand out: charged, or no trap on it at all.
    static bool TrapUsable(const SceneObject& trap);

private:
    void Rebuild();
    bool RebuildStack(const Slot& slot, UIInventorySlot& ui);
    void RebuildUnique(const Slot& slot, UIInventorySlot& ui);
    bool Place(InventoryItem& item, bool boughtFromShop);
    void Added(InventoryItem& item, bool boughtFromShop);
    void TakeBack(InventoryItem& item, const SlotsData& before);
    InventoryItem* MakeStackItem(const std::string& itemName, bool bought);
    InventoryItem* BringUpFromReserve(const std::string& itemName);
    void ConsumeBought(const std::string& itemName, bool stacked);
    void AddNewSlot(InventoryItem& item, int firstFreeSlot);
    void CollectSlots();
    void Save();
    InventoryItem* SceneItem(const std::string& itemName) const;
    InventoryItem* HiddenSceneItem(const std::string& itemName) const;
    static void KeepHidden(SceneObject& obj);
    static void Drop(SceneObject& obj);

    // Items of a stack that have no object yet, below the stack's objects: a saved stack is
    // rebuilt as one object and the next is made only when the slot hands that one out, so
    // a stack of 9,999 costs what a stack of 1 does. The bought ones lie on top.
    struct StackReserve {
        int found = 0;
        int bought = 0;
        int Total() const { return found + bought; }
    };
    std::map<std::string, StackReserve> reserves_;
};

}  // namespace qm
