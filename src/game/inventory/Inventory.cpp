#include "game/inventory/Inventory.h"

#include <algorithm>

#include "game/foundation/Chargeable.h"
#include "game/foundation/ConstNames.h"
#include "game/foundation/MyConstants.h"
#include "game/foundation/SceneSingleton.h"
#include "game/inventory/InventoryHands.h"
#include "game/inventory/InventoryItem.h"
#include "game/inventory/InventoryPurchase.h"
#include "game/inventory/ShopDelivery.h"
#include "game/inventory/UIInventorySlot.h"
#include "game/quests/QuestController.h"
#include "game/services/Analitics.h"
#include "game/world/WorldHud.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/EventTrace.h"
#include "platform/core/LevelContext.h"
#include "platform/core/Log.h"
#include "platform/core/Node.h"
#include "platform/core/SceneObject.h"
#include "platform/io/Resources.h"
#include "platform/io/SceneFile.h"
#include "platform/physics/Rigidbody.h"
#include "platform/storage/PlayerPrefs.h"

namespace qm {

REGISTER_COMPONENT(Inventory);

Ref<Inventory> Inventory::Instance;
Event Inventory::InvSlotHintEvent;

namespace {
const std::string& NameOf(const Ref<UIInventorySlot>& s) {
    static const std::string none;
    return s && s->_uiSlotItem ? s->_uiSlotItem->ItemName : none;
}

// Takes the newest item of a stackable kind out of the inventory through the slot that
// shows it, as a tap-free removal: the slot's books and the saved file follow.
InventoryItem* TakeNewest(Inventory& inventory, const char* kind) {
    InventoryItem* item = inventory.StackTop(kind);
    if (!item) return nullptr;
    if (UIInventorySlot* slot = inventory.SlotHolding(kind)) {
        slot->_attachedTransform = &item->node();
        slot->DelFromInventory(false);
    } else {
        Log::Warn(std::string("WeaponSupplies: no HUD slot shows the ") + kind +
                  " stack; taking the item from the inventory alone");
        inventory.RemoveFromInventory(*item, false);
    }
    return item;
}
}  // namespace

void Inventory::Awake() {
    if (!SceneSingleton::Claim(
            Instance, *this, SecondCopy::RemovesItsObject,
            "Inventory: a second inventory in the scene removes itself; keep one object \"Inventory\""))
        return;
    maxSlotCount = MaxSlotCount();
    // The quest chain's night traps and the mechanisms hand things over through these.
    Context().Provide<EnemyTrapSupply>(*this);
    Context().Provide<WorldInventory>(*this);
    Context().Provide<WeaponSupplies>(*this);
    Context().Provide<PurchaseDelivery>(*this);
    Context().Provide<ShownInventorySlots>(*this);
}

bool Inventory::DeliverToInventory(const std::string& itemPath, bool inMenu) {
    return ShopDelivery::Deliver(itemPath, inMenu);
}

int Inventory::CarriedTraps(int point) {
    return StackCount(point == 0 ? ConstNames::ELECTRO_TRAP : ConstNames::SOUND_TRAP);
}

SceneObject* Inventory::SpawnEnemyTrap(int point, Vector3 at, Quaternion facing) {
    // From the items' own templates.
    static constexpr const char* kTemplates[QuestController::kTrapPoints] = {"InventoryItems/ElectroTrap",
                                                                             "InventoryItems/SoundTrap"};
    return Chargeable::SpawnEnemyTrap(kTemplates[point], at, facing);
}

// The valve in the hand goes onto its gate and out of the inventory.
void Inventory::HandOverValve(SceneObject& valve, Node& place) {
    auto* item = valve.GetComponent<InventoryItem>();
    if (UIInventorySlot* slot = item ? SlotHolding(item->ItemName) : nullptr)
        return slot->UseValve(valve, place);
    valve.node.SetParent(&place, false);
    valve.node.SetLocalPosition(Vector3::Zero());
}

// The laboratory panel takes the inactive key and gives back the activated one.
void Inventory::SwapAlienKeys(SceneObject& heldKey, SceneObject& activated) {
    if (auto* held = heldKey.GetComponent<InventoryItem>())
        if (UIInventorySlot* slot = SlotHolding(held->ItemName)) slot->DeleteInvetorySlot();
    auto* item = activated.GetComponent<InventoryItem>();
    if (!item || !AddToInventory(*item, false)) return;
    if (InventoryHands* hands = Context().GetOrNull<InventoryHands>())
        activated.node.SetParent(hands->Body(), false);
    KeepHidden(activated);
}

void Inventory::OnEnable() {}
void Inventory::OnDisable() {}

void Inventory::OnDestroy() {
    if (!SceneSingleton::Release(Instance, *this)) return;
    Context().Withdraw<EnemyTrapSupply>(*this);
    Context().Withdraw<WorldInventory>(*this);
    Context().Withdraw<WeaponSupplies>(*this);
    Context().Withdraw<PurchaseDelivery>(*this);
    Context().Withdraw<ShownInventorySlots>(*this);
}

int Inventory::MaxSlotCount() {
    return PlayerPrefs::GetInt(ConstNames::MAX_SLOT_COUNT, kDefaultMaxSlotCount);
}

void Inventory::MaxSlotCount(int count) {
    PlayerPrefs::SetInt(ConstNames::MAX_SLOT_COUNT, count);
    if (Instance) Instance->maxSlotCount = count;
}

void Inventory::Start() {
    Engine& engine = *Engine::Current();
    sceneItems.clear();
    for (InventoryItem* item : engine.FindObjectsOfType<InventoryItem>()) sceneItems.emplace_back(item);
    _inventoryItems.clear();
    for (const std::string& path : Resources::List(InventoryItem::kTemplateFolder))
        _inventoryItems.push_back(path.substr(path.rfind('/') + 1));
    CollectSlots();
    _gameSlotsData = InventoryPurchase::LoadFromJson(false);
    _boughtSlotsData = InventoryPurchase::LoadFromJson(true);
    Rebuild();
    // A file set aside here or at the menu's start: the player learns it once.
    if (InventoryPurchase::TakeDamageNotice()) WorldHud::Popup("INVENTORY_SET_ASIDE");
}

void Inventory::CollectSlots() {
    std::vector<UIInventorySlot*> slots = Engine::Current()->FindObjectsOfType<UIInventorySlot>(true);
    // By name, then by name length, so "Slot9" comes before "Slot10".
    std::sort(slots.begin(), slots.end(), [](UIInventorySlot* a, UIInventorySlot* b) {
        return a->gameObject()->name < b->gameObject()->name;
    });
    std::stable_sort(slots.begin(), slots.end(), [](UIInventorySlot* a, UIInventorySlot* b) {
        return a->gameObject()->name.size() < b->gameObject()->name.size();
    });
    _uiSlots.assign(slots.begin(), slots.end());
    if (maxSlotCount > static_cast<int>(_uiSlots.size()) && !_uiSlots.empty())
        Log::Warn("Inventory: MaxSlotCount " + std::to_string(maxSlotCount) + " is more than the HUD's " +
                  std::to_string(_uiSlots.size()) + " slots; only those are used");
}

bool Inventory::HasTemplate(const std::string& itemName) const {
    return std::find(_inventoryItems.begin(), _inventoryItems.end(), itemName) != _inventoryItems.end();
}

std::vector<Ref<InventoryItem>>* Inventory::StackOf(const std::string& itemName) {
    if (itemName == ConstNames::APPLE) return &Apples;
    if (itemName == ConstNames::BATTERY) return &Batteries;
    if (itemName == ConstNames::STICKY_BULLET) return &StickyBullets;
    if (itemName == ConstNames::SOUND_TRAP) return &SoundTraps;
    if (itemName == ConstNames::ELECTRO_TRAP) return &ElectroTraps;
    if (itemName == ConstNames::ICE_TRAP) return &IceTraps;
    return nullptr;
}

int Inventory::StackCount(const std::string& itemName) {
    auto* stack = StackOf(itemName);
    if (!stack) return 0;
    int n = 0;
    for (const Ref<InventoryItem>& item : *stack) n += bool(item);
    auto reserve = reserves_.find(itemName);
    return n + (reserve == reserves_.end() ? 0 : reserve->second.Total());
}

InventoryItem* Inventory::StackTop(const std::string& itemName) {
    auto* stack = StackOf(itemName);
    if (!stack) return nullptr;
    while (!stack->empty() && !stack->back()) stack->pop_back();  // destroyed meanwhile
    if (stack->empty() && !BringUpFromReserve(itemName)) return nullptr;
    return stack->back().Get();
}

// The next item of the reserve gets its object, on the stack's top (the bought ones first).
InventoryItem* Inventory::BringUpFromReserve(const std::string& itemName) {
    StackReserve& reserve = reserves_[itemName];
    if (reserve.Total() == 0) return nullptr;
    const bool bought = reserve.bought > 0;
    --(bought ? reserve.bought : reserve.found);
    return MakeStackItem(itemName, bought);
}

// One hidden object of a stack, on its top.
InventoryItem* Inventory::MakeStackItem(const std::string& itemName, bool bought) {
    InventoryHands* hands = Context().GetOrNull<InventoryHands>();
    Node* body = hands ? hands->Body() : nullptr;
    SceneObject* obj = InstantiateResource(std::string(InventoryItem::kTemplateFolder) + itemName,
                                           body ? &body->Owner() : nullptr);
    auto* item = obj ? obj->GetComponent<InventoryItem>() : nullptr;
    auto* stack = StackOf(itemName);
    if (item) item->AddToCorrectInventoryList();  // sorted by its tag
    if (!item || !stack || stack->empty() || stack->back().Get() != item) {
        Log::Error("Inventory: the template \"" + std::string(InventoryItem::kTemplateFolder) + itemName +
                   "\" makes no item of the " + itemName + " stack (its tag must name the kind)");
        if (obj) Engine::Current()->Destroy(obj);
        return nullptr;
    }
    item->SetIsBought(bought);
    KeepHidden(*obj);
    return item;
}

InventoryItem* Inventory::SceneItem(const std::string& itemName) const {
    for (const Ref<InventoryItem>& item : sceneItems)
        if (item && item->ItemName == itemName) return item.Get();
    return nullptr;
}

// A scene's own item that waits hidden (the activated alien key): the mechanisms know that
// object, so the inventory keeps it rather than a copy.
InventoryItem* Inventory::HiddenSceneItem(const std::string& itemName) const {
    InventoryHands* hands = Context().GetOrNull<InventoryHands>();
    Node* body = hands ? hands->Body() : nullptr;
    for (InventoryItem* item : Engine::Current()->FindObjectsOfType<InventoryItem>(true))
        if (InventoryItem::StripClone(item->gameObject()->name) == itemName &&
            !item->gameObject()->ActiveInHierarchy() && !(body && item->node().IsChildOf(body)))
            return item;
    return nullptr;
}

UIInventorySlot* Inventory::SlotHolding(const std::string& itemName) const {
    for (const Ref<UIInventorySlot>& s : _uiSlots)
        if (NameOf(s) == itemName) return s.Get();
    return nullptr;
}

void Inventory::KeepHidden(SceneObject& obj) {
    obj.name = InventoryItem::StripClone(obj.name);
    if (auto* rb = obj.GetComponent<Rigidbody>()) rb->SetIsKinematic(true);
    obj.SetActive(false);
}

void Inventory::Rebuild() {
    for (const Ref<UIInventorySlot>& s : _uiSlots)
        if (s) s->Show(false);
    const size_t shown = std::min(_gameSlotsData._slots.size(), _uiSlots.size());
    std::vector<std::string> empty;
    if (_gameSlotsData._slots.size() > _uiSlots.size())
        Log::Error("Inventory: the saved inventory holds " + std::to_string(_gameSlotsData._slots.size()) +
                   " slots but the HUD has " + std::to_string(_uiSlots.size()) + "; the rest are not shown");
    for (size_t i = 0; i < shown; ++i) {
        Slot& slot = _gameSlotsData._slots[i];
        if (!slot._isFinded || !_uiSlots[i]) continue;
        if (!HasTemplate(slot._name)) {
            Log::Error("Inventory: no template \"" + std::string(InventoryItem::kTemplateFolder) +
                       slot._name + "\"; the saved slot cannot be shown");
            continue;
        }
        // The kind decides, not the saved flag: a key saved as a stack is still one key.
        const bool stackable = StackOf(slot._name) != nullptr;
        if (slot.isCollectable != stackable) {
            Log::Warn("Inventory: the saved slot \"" + slot._name + "\" is " +
                      (slot.isCollectable ? "a stack" : "not a stack") + "; read as " +
                      (stackable ? "a stack of one" : "one item"));
            slot.isCollectable = stackable;
            slot.CollectableNumber = stackable ? 1 : 0;
        }
        if (!stackable) {
            RebuildUnique(slot, *_uiSlots[i]);
        } else if (!RebuildStack(slot, *_uiSlots[i])) {
            // An empty stack holds nothing: left in the list, it would take the next item of
            // its kind with no slot to show it.
            Log::Warn("Inventory: the saved stack \"" + slot._name + "\" holds " +
                      std::to_string(slot.CollectableNumber) + " items; it is dropped");
            empty.push_back(slot._name);
        }
    }
    for (const std::string& name : empty) _gameSlotsData.Remove(name);
    EventTrace::Emit("inventory_rebuilt", {{"slots", static_cast<int>(_gameSlotsData._slots.size())}});
}

bool Inventory::RebuildStack(const Slot& slot, UIInventorySlot& ui) {
    const int count = slot.CollectableNumber;
    if (count <= 0) return false;
    // As many as the bought list holds of this kind are the bought ones, on top.
    const Slot* paid = _boughtSlotsData.Find(slot._name);
    const int bought = std::clamp(paid ? std::max(paid->CollectableNumber, 1) : 0, 0, count);
    StackReserve& reserve = reserves_[slot._name];
    reserve = {};
    InventoryItem* top = MakeStackItem(slot._name, bought > 0);
    if (!top) return true;
    reserve.bought = std::max(bought - 1, 0);
    reserve.found = count - 1 - reserve.bought;
    ui.DrawInventoryUI(*top, top->Sprite);
    ui.SetCounter(count);
    return true;
}

void Inventory::RebuildUnique(const Slot& slot, UIInventorySlot& ui) {
    InventoryHands* hands = Context().GetOrNull<InventoryHands>();
    Node* body = hands ? hands->Body() : nullptr;
    // The activated key replaces the inactive one wherever it comes from: a scene whose
    // activated key waits hidden must not offer the old key again.
    if (slot._name == "AlienKeyActivated")
        if (InventoryItem* inactive = SceneItem("AlienKey")) inactive->gameObject()->SetActive(false);
    InventoryItem* item = SceneItem(slot._name);
    if (!item) item = HiddenSceneItem(slot._name);
    if (item) {
        if (body) item->node().SetParent(body, false);
        item->node().SetLocalPosition(Vector3::Zero());
        item->node().SetLocalRotation(Quaternion::Identity());
    } else {
        SceneObject* obj = InstantiateResource(std::string(InventoryItem::kTemplateFolder) + slot._name,
                                               body ? &body->Owner() : nullptr);
        item = obj ? obj->GetComponent<InventoryItem>() : nullptr;
        if (!item) return;
        if (slot.isBought) item->SetIsBought(true);
    }
    KeepHidden(*item->gameObject());
    ui.DrawInventoryUI(*item, item->Sprite);
}

int Inventory::FindFirstFreeUISlot(bool shop) const {
    const int n = shop ? static_cast<int>(_uiSlots.size()) : std::min<int>(maxSlotCount, _uiSlots.size());
    for (int i = 0; i < n; ++i)
        if (_uiSlots[i] && !_uiSlots[i]->Shown()) return i;
    return -1;
}

UIInventorySlot* Inventory::FirstActiveSlot() const {
    const int n = std::min<int>(maxSlotCount, _uiSlots.size());
    for (int i = 0; i < n; ++i)
        if (_uiSlots[i] && _uiSlots[i]->Shown()) return _uiSlots[i].Get();
    return nullptr;
}

SceneObject* Inventory::FirstShownSlot() const {
    UIInventorySlot* slot = FirstActiveSlot();
    return slot ? slot->gameObject() : nullptr;
}

void Inventory::ShowFullInventoryPopUp() {
    EventTrace::Emit("inventory_full", {});
    WorldHud::Popup("INVENTORY_FULL");
}

bool Inventory::AddToInventory(InventoryItem& item, bool boughtFromShop) {
    if (!Place(item, boughtFromShop)) return false;
    Save();
    Added(item, boughtFromShop);
    return true;
}

bool Inventory::AddBought(InventoryItem& item, const std::function<bool(const SlotsData& game)>& commit) {
    const SlotsData before = _gameSlotsData;
    if (!Place(item, true)) return false;
    if (!commit(_gameSlotsData)) {
        TakeBack(item, before);
        return false;
    }
    Added(item, true);
    return true;
}

// The bookkeeping of an addition: the saved list, the stack and the HUD slot; false (and
// the full-inventory pop-up) when there is no room.
bool Inventory::Place(InventoryItem& item, bool boughtFromShop) {
    if (item.ItemName.empty()) item.TakeNameAndSprite();
    auto* stack = item.isCollectable ? StackOf(item.ItemName) : nullptr;
    if (stack && StackCount(item.ItemName) >= MyConstants::InventoryLimit && !boughtFromShop) {
        ShowFullInventoryPopUp();
        return false;
    }
    const int free = FindFirstFreeUISlot(boughtFromShop);
    if (item.isCollectable) {
        Slot* saved = _gameSlotsData.Find(item.ItemName);
        // Past the readers' cap the count would not come back: even the shop stops there.
        if ((free == -1 && !saved) ||
            (saved && saved->CollectableNumber >= InventoryPurchase::kMaxCollectableNumber)) {
            ShowFullInventoryPopUp();
            return false;
        }
        if (item.ItemName == ConstNames::APPLE) Analitics::AppleEvent(true);
        if (saved) {
            ++saved->CollectableNumber;
            if (UIInventorySlot* ui = SlotHolding(item.ItemName)) ui->SetCounter(saved->CollectableNumber);
        } else {
            AddNewSlot(item, free);
        }
        if (stack) stack->emplace_back(&item);
    } else {
        if (free == -1) {
            ShowFullInventoryPopUp();
            return false;
        }
        AddNewSlot(item, free);
    }
    return true;
}

void Inventory::Added(InventoryItem& item, bool boughtFromShop) {
    EventTrace::Emit("inventory_add", {{"item", item.ItemName}, {"bought", boughtFromShop}});
    InvSlotHintEvent.Raise();
}

// Undoes Place: the list as it was, the item off its stack, its slot as it was.
void Inventory::TakeBack(InventoryItem& item, const SlotsData& before) {
    _gameSlotsData = before;
    if (auto* stack = item.isCollectable ? StackOf(item.ItemName) : nullptr)
        std::erase_if(*stack, [&](const Ref<InventoryItem>& i) { return i.Get() == &item; });
    for (const Ref<UIInventorySlot>& s : _uiSlots) {
        if (s && s->_uiSlotItem.Get() == &item) return s->Undraw();  // the slot it took was free
    }
    if (const Slot* kept = before.Find(item.ItemName))
        if (UIInventorySlot* ui = SlotHolding(item.ItemName)) ui->SetCounter(kept->CollectableNumber);
}

void Inventory::AddNewSlot(InventoryItem& item, int firstFreeSlot) {
    Slot slot(item.ItemName, item.isCollectable ? 1 : 0, item.IsBought(), item.isCollectable);
    slot._isFinded = true;
    _gameSlotsData._slots.push_back(slot);
    UIInventorySlot& ui = *_uiSlots[firstFreeSlot];
    ui.DrawInventoryUI(item, item.Sprite);
    if (item.isCollectable) ui.SetCounter(1);
}

void Inventory::RemoveFromInventory(InventoryItem& item, bool drop) {
    _boughtSlotsData = InventoryPurchase::LoadFromJson(true);
    InventoryItem* removed = &item;
    auto* stack = item.isCollectable ? StackOf(item.ItemName) : nullptr;
    if (stack) {
        if (item.ItemName == ConstNames::APPLE) Analitics::AppleEvent(false);
        // The slot hands out the top of its stack, whichever item was passed.
        if (InventoryItem* top = StackTop(item.ItemName)) removed = top;
        const int count = StackCount(item.ItemName);
        Slot* saved = _gameSlotsData.Find(item.ItemName);
        if (count > 1 && saved) {
            saved->CollectableNumber = count - 1;
            if (UIInventorySlot* ui = SlotHolding(item.ItemName)) ui->SetCounter(saved->CollectableNumber);
        } else {
            _gameSlotsData.Remove(item.ItemName);
            reserves_.erase(item.ItemName);
        }
        if (removed->IsBought()) ConsumeBought(item.ItemName, true);
        if (!stack->empty() && stack->back().Get() == removed) stack->pop_back();
    } else {
        _gameSlotsData.Remove(item.ItemName);
        if (item.IsBought()) ConsumeBought(item.ItemName, false);
    }
    if (drop) {
        // Out in the world it is a found thing: picked up again, it is not the bought one.
        removed->SetIsBought(false);
        Drop(*removed->gameObject());
    }
    EventTrace::Emit("inventory_remove", {{"item", item.ItemName}, {"drop", drop}});
    InventoryPurchase::SaveToJson(_gameSlotsData, false);
    InventoryPurchase::SaveToJson(_boughtSlotsData, true);
}

// One bought item of this kind is used or gone: the bought list counts what was paid for
// and is still held, one by one.
void Inventory::ConsumeBought(const std::string& itemName, bool stacked) {
    Slot* paid = _boughtSlotsData.Find(itemName);
    if (!paid) return;
    if (stacked && paid->CollectableNumber > 1)
        --paid->CollectableNumber;
    else
        _boughtSlotsData.Remove(itemName);
}

void Inventory::Drop(SceneObject& obj) {
    obj.SetActive(true);
    obj.node.SetParent(nullptr, true);
    InventoryHands* hands = obj.GetEngine().Context().GetOrNull<InventoryHands>();
    Node* body = hands ? hands->Body() : nullptr;
    const Vector3 forward = body ? body->Forward() : Vector3::Forward();
    if (body) obj.node.SetPosition(body->Position() + forward * 0.5f);
    if (auto* rb = obj.GetComponent<Rigidbody>()) {
        rb->SetIsKinematic(false);
        rb->AddForce(forward.Normalized(), ForceMode::Impulse);
    }
}

void Inventory::RescanTraps() {
    for (auto* stack : {&SoundTraps, &IceTraps, &ElectroTraps}) {
        if (stack->empty()) continue;
        auto usable = std::find_if(stack->begin(), stack->end(), [](const Ref<InventoryItem>& t) {
            return t && TrapUsable(*t->gameObject());
        });
        if (usable == stack->end()) {
            // Traps without an object are fresh ones: bring one up.
            BringUpFromReserve(stack == &SoundTraps ? ConstNames::SOUND_TRAP
                               : stack == &IceTraps ? ConstNames::ICE_TRAP
                                                    : ConstNames::ELECTRO_TRAP);
            continue;
        }
        Ref<InventoryItem> moved = *usable;
        stack->erase(usable);
        stack->push_back(moved);
    }
}

bool Inventory::HasBattery() {
    return StackTop(ConstNames::BATTERY) != nullptr;
}

bool Inventory::UseBattery() {
    InventoryItem* battery = TakeNewest(*this, ConstNames::BATTERY);
    if (!battery) return false;
    // Used up: it never comes back, so its hidden object goes.
    battery->gameObject()->GetEngine().Destroy(battery->gameObject());
    return true;
}

SceneObject* Inventory::TakeStickyBullet() {
    InventoryItem* bullet = TakeNewest(*this, ConstNames::STICKY_BULLET);
    return bullet ? bullet->gameObject() : nullptr;
}

bool Inventory::TrapUsable(const SceneObject& trap) {
    const Chargeable* c = Chargeable::Of(&trap);
    return !c || c->Usable();
}

void Inventory::Save() {
    InventoryPurchase::SaveToJson(_gameSlotsData, false);
}

}  // namespace qm
