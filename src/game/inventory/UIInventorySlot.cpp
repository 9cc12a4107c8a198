/*
 * Draws one inventory entry and turns pointer events on it into moves between the inventory, the
 * hand and the world. DrawInventoryUI ties the slot to an item and its node, and taps and swipes
 * then act on those two references. A tap takes the item into the hand, or puts it back when that
 * kind is already held. A swipe removes it through the Inventory, after which the slot either
 * shows the next object of the stack or empties itself. A press has to be recorded by
 * OnPointerDown before a swipe counts.
 */
#include "game/inventory/UIInventorySlot.h"

#include <cmath>

#include "game/foundation/ConstNames.h"
#include "game/foundation/TutorialCalls.h"
#include "game/hud/UIElementsController.h"
#include "game/inventory/GridCounter.h"
#include "game/inventory/Inventory.h"
#include "game/inventory/InventoryHands.h"
#include "game/inventory/InventoryItem.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/EventTrace.h"
#include "platform/core/Fields.h"
#include "platform/core/LevelContext.h"
#include "platform/core/Node.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Rigidbody.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace qm {

REGISTER_COMPONENT(UIInventorySlot);

namespace {
constexpr float kPitchEmpty = 60;
constexpr float kPitchItem = 50;
constexpr float kPitchGadget = 60;

// Compares component type names, so the gadget classes need not be included here. A component
// already marked for destruction does not count.
bool HasKind(const SceneObject& o, std::initializer_list<std::string_view> kinds) {
    for (auto& c : o.Components())
        for (std::string_view k : kinds)
            if (!c->IsDestroyPending() && c->TypeName() == k) return true;
    return false;
}

bool IsGadget(const SceneObject& o) {
    return HasKind(o, {"Blaster", "StickyGun", "Shocker"});
}

bool IsTrap(const SceneObject& o) {
    return o.CompareTag(ConstNames::SOUND_TRAP_TAG) || o.CompareTag(ConstNames::ICE_TRAP_TAG) ||
           o.CompareTag(ConstNames::ELECTRO_TRAP_TAG);
}

UIElementsController* Hud() {
    return UIElementsController::Instance.Get();
}

void SetThrowButton(bool usable) {
    if (auto* hud = Hud(); hud && hud->_throwButton) hud->_throwButton->SetInteractable(usable);
}

void GreyOutInteraction() {
    if (auto* hud = Hud()) hud->DisableInteractableOnEnabledInteractButton();
}

// Makes the fire button the current interaction button, turns it on and gives it `face` as its
// picture. UpdateButtonsFor uses the picture to tell a ready gadget from a trap that cannot be
// used.
void ShowFireButton(const char* face) {
    auto* hud = Hud();
    if (!hud || !hud->_fireButton) return;
    hud->FindAndEnableCurrentInteractBtn(hud->_fireButton);
    hud->InteractableOn(hud->_fireButton);
    if (auto* img = hud->_fireButton->gameObject()->GetComponent<Image>()) img->SetSprite(face);
}

void MakeKinematic(SceneObject& o, bool kinematic) {
    if (auto* rb = o.GetComponent<Rigidbody>()) rb->SetIsKinematic(kinematic);
}
}  // namespace

bool IsInventoryObject(const SceneObject& o) {
    for (const char* tag :
         {ConstNames::INVENTORY_OBJECT_TAG, ConstNames::APPLE_TAG, ConstNames::STICKY_BULLET_TAG,
          ConstNames::BATTERY_TAG, ConstNames::SOUND_TRAP_TAG, ConstNames::ICE_TRAP_TAG,
          ConstNames::ELECTRO_TRAP_TAG})
        if (o.CompareTag(tag)) return true;
    return false;
}

void UIInventorySlot::Reflect(Fields& f) {
    f("deltaY", deltaY);
}

void UIInventorySlot::Awake() {
    FindParts();
}

// A slot starts hidden, so the inventory can fill it before its Awake has run.
void UIInventorySlot::FindParts() {
    // Looks up just what is still unset, so the drawing methods can call this every time.
    if (!_image) _image = gameObject()->GetComponent<Image>();
    if (!CollectableText) CollectableText = gameObject()->GetComponentInChildren<Text>(true);
}

// The slot refers to the caller's item and does not own it. The counter is blanked here, so a
// stack's number has to be set with SetCounter afterwards.
void UIInventorySlot::DrawInventoryUI(InventoryItem& item, const std::string& sprite) {
    FindParts();
    _uiSlotItem = &item;
    _attachedTransform = &item.node();
    if (_image) _image->SetSprite(sprite);
    SetCounter(0);
    Show(true);
}

void UIInventorySlot::SetCounter(int number) {
    FindParts();
    if (!CollectableText) return;
    CollectableText->text = number > 0 ? std::to_string(number) : "";
}

bool UIInventorySlot::Shown() const {
    return gameObject()->ActiveSelf();
}

void UIInventorySlot::Show(bool shown) {
    gameObject()->SetActive(shown);
}

void UIInventorySlot::OnPointerDown(const PointerEventData& e) {
    if (InventoryHands* hands = Context().GetOrNull<InventoryHands>()) hands->CloseBinoculars();
    _pressed = true;
    pressY_ = e.position.y;
}

// Up and down count alike. With deltaY at 15, a press at y 100 that leaves at 120 moved 20 and
// drops the item; one that leaves at 110 moved 10 and does not.
void UIInventorySlot::OnPointerExit(const PointerEventData& e) {
    SwipeOut(std::fabs(e.position.y - pressY_));
}

void UIInventorySlot::OnPointerClick(const PointerEventData&) {
    Tap();
}

// A stack's slot shows and hands out the top of its stack; the object it showed before may
// be gone (used up), so the kind comes from the caller.
void UIInventorySlot::RefreshStackItem(const std::string& kind) {
    if (!Inventory::Instance) return;
    if (InventoryItem* top = Inventory::Instance->StackTop(kind)) {
        _uiSlotItem = top;
        _attachedTransform = &top->node();
    }
}

// Parents the object to the body before zeroing its local position, so that zero means the body's
// origin. The hand still refers to the object afterwards, so callers must clear or replace that
// themselves.
void UIInventorySlot::PutBack(SceneObject& held) {
    InventoryHands* hands = Context().GetOrNull<InventoryHands>();
    if (hands && hands->Body()) held.node.SetParent(hands->Body(), false);
    held.node.SetLocalPosition(Vector3::Zero());
    held.node.SetLocalRotation(Quaternion::Identity());
    MakeKinematic(held, true);
    held.SetActive(false);
}

void UIInventorySlot::ClearHand() {
    InventoryHands* hands = Context().GetOrNull<InventoryHands>();
    if (!hands) return;
    hands->SetObjInHands(nullptr);
    hands->SetPitchLimit(kPitchEmpty);
    SetThrowButton(false);
}

void UIInventorySlot::Tap() {
    InventoryHands* hands = Context().GetOrNull<InventoryHands>();
    if (!hands || !_uiSlotItem) return;
    SceneObject* held = hands->ObjInHands();
    auto* heldItem = held ? held->GetComponent<InventoryItem>() : nullptr;
    // Compares kinds, not objects: with a stack, the held object need not be the one this slot
    // refers to.
    if (heldItem && heldItem->ItemName == _uiSlotItem->ItemName) {
        const bool gadget = IsGadget(*held);
        PutBack(*held);
        if (gadget) GreyOutInteraction();
        ClearHand();
        EventTrace::Emit("slot_put_back", {{"item", _uiSlotItem->ItemName}});
        return;
    }
    // The tap has used up this press, so leaving the slot afterwards cannot also count as a swipe.
    _pressed = false;
    // A loose map object is thrown, while an inventory object goes back to the body. ClearHand is
    // not needed here, because the pitch limit and the throw button are set again for the new item
    // below.
    if (held) {
        if (!IsInventoryObject(*held)) {
            hands->ThrowMapObj(false);
        } else {
            PutBack(*held);
            hands->SetObjInHands(nullptr);
        }
    }
    // Must come before _attachedTransform is read, since the stack's top may have changed since
    // the slot was drawn.
    if (_uiSlotItem->isCollectable) RefreshStackItem(_uiSlotItem->ItemName);
    if (!_attachedTransform) return;
    SceneObject& obj = _attachedTransform->Owner();
    TakeIntoHand(obj);
    UpdateButtonsFor(obj);
    SetThrowButton(true);
    // Reads as 1 while nothing is stored, so the first item taken writes 0 and later ones skip the
    // write.
    if (PlayerPrefs::GetInt(ConstNames::INVENTORY_SLOT_HINT, 1) != 0)
        PlayerPrefs::SetInt(ConstNames::INVENTORY_SLOT_HINT, 0);
    if (auto* tutorial = Context().GetOrNull<TutorialCalls>()) tutorial->InvSlotHintDisabler();
    EventTrace::Emit("slot_to_hand", {{"item", _uiSlotItem->ItemName}});
}

// Expects InventoryHands to be present; Tap has checked that before it calls this and
// UpdateButtonsFor.
void UIInventorySlot::TakeIntoHand(SceneObject& obj) {
    InventoryHands* hands = Context().GetOrNull<InventoryHands>();
    const bool gadget = IsGadget(obj);
    Node* place = gadget ? hands->GunPlace() : hands->ItemPlace();
    if (place) obj.node.SetParent(place, false);
    hands->SetObjInHands(&obj);
    obj.SetActive(true);
    MakeKinematic(obj, true);
    // Offsets are local to the hand's place, so they are applied after the parent is set. Kinds
    // without an entry below sit at its origin, unturned.
    Vector3 at = Vector3::Zero();
    Quaternion turn = Quaternion::Identity();
    if (HasKind(obj, {"Blaster"})) turn = Quaternion::Euler({0, 180, 0});
    if (HasKind(obj, {"Shocker"})) at = {0.05f, 0.15f, 0.23f};
    if (HasKind(obj, {"StickyGun"})) at = {0.1f, 0.15f, 0.4f};
    obj.node.SetLocalPosition(at);
    obj.node.SetLocalRotation(turn);
}

void UIInventorySlot::UpdateButtonsFor(SceneObject& obj) {
    InventoryHands* hands = Context().GetOrNull<InventoryHands>();
    // The item limit is the default, and a gadget replaces it with its own just below.
    hands->SetPitchLimit(kPitchItem);
    if (IsGadget(obj)) {
        hands->SetPitchLimit(kPitchGadget);
        ShowFireButton("Sprites/Fire");
    } else if (IsTrap(obj) && !Inventory::TrapUsable(obj)) {
        ShowFireButton("Sprites/battery-low");
    } else {
        GreyOutInteraction();
    }
}

void UIInventorySlot::SwipeOut(float verticalMovement) {
    if (_pressed && verticalMovement >= deltaY && _uiSlotItem) {
        if (_uiSlotItem->isCollectable) {
            // The swipe gives away the current top of the stack, which may still be parented to
            // the body, so it is moved to the hand's place before it is removed.
            RefreshStackItem(_uiSlotItem->ItemName);
            InventoryHands* hands = Context().GetOrNull<InventoryHands>();
            if (_attachedTransform && hands && hands->ItemPlace())
                _attachedTransform->SetParent(hands->ItemPlace(), false);
        }
        DelFromInventory(true);
    }
    // Runs on every pointer exit, swipe or not, and after the removal, which may just have emptied
    // the hand.
    InventoryHands* hands = Context().GetOrNull<InventoryHands>();
    if (hands && !hands->ObjInHands()) hands->ExpandBodyCapsule(false);
    _pressed = false;
}

void UIInventorySlot::DelFromInventory(bool drop) {
    if (!_attachedTransform || !Inventory::Instance) return;
    SceneObject& attached = _attachedTransform->Owner();
    auto* item = attached.GetComponent<InventoryItem>();
    if (!item) return;
    // Both values are copied before the removal, so nothing below has to read the item again.
    const std::string name = item->ItemName;
    const bool collectable = item->isCollectable;
    Inventory::Instance->RemoveFromInventory(*item, drop);
    InventoryHands* hands = Context().GetOrNull<InventoryHands>();
    SceneObject* held = hands ? hands->ObjInHands() : nullptr;
    // Releases the object when it is the one in the hand: it keeps its world position and physics
    // moves it again. Something else in the hand stays there.
    if (held && IsInventoryObject(*held) && held == &attached) {
        held->node.SetParent(nullptr, true);
        MakeKinematic(*held, false);
        ClearHand();
    }
    // Asked after the removal. While the list still has a slot of this kind, the slot stays shown
    // and moves on to the new top; otherwise it empties.
    if (collectable && Inventory::Instance->_gameSlotsData.Find(name)) {
        RefreshStackItem(name);
        return;
    }
    Empty();
}

void UIInventorySlot::UseValve(SceneObject& obj, Node& parent) {
    if (!_attachedTransform || !Inventory::Instance) return;
    if (auto* item = _attachedTransform->Owner().GetComponent<InventoryItem>())
        Inventory::Instance->RemoveFromInventory(*item, false);
    InventoryHands* hands = Context().GetOrNull<InventoryHands>();
    if (hands && hands->ObjInHands() == &obj) {
        // The held object ends up at the parent's position, aligned with it. It stays kinematic,
        // unlike an object released by DelFromInventory.
        obj.node.SetParent(&parent, false);
        obj.node.SetPosition(parent.Position());
        obj.node.SetLocalRotation(Quaternion::Identity());
        ClearHand();
    }
    Empty();
}

void UIInventorySlot::DeleteInvetorySlot() {
    if (!_attachedTransform || !Inventory::Instance) return;
    if (auto* item = _attachedTransform->Owner().GetComponent<InventoryItem>())
        Inventory::Instance->RemoveFromInventory(*item, false);
    InventoryHands* hands = Context().GetOrNull<InventoryHands>();
    if (hands && hands->ObjInHands()) {
        // The held object is destroyed here, where UseValve would hand it to a new parent.
        // ClearHand follows at once, so the hand does not keep referring to it.
        Engine::Current()->Destroy(hands->ObjInHands());
        ClearHand();
    }
    Empty();
}

void UIInventorySlot::Undraw() {
    if (_image) _image->SetSprite(std::string());
    SetCounter(0);
    // With both references gone, Tap and SwipeOut find nothing to act on until the slot is drawn
    // again.
    _uiSlotItem = nullptr;
    _attachedTransform = nullptr;
    Show(false);
}

void UIInventorySlot::Empty() {
    EventTrace::Emit("slot_emptied", {{"slot", gameObject()->name}});
    // Moves the slot within the grid before hiding it, to index 7 for a count of 8. Undraw alone
    // leaves it where it stands.
    node().SetSiblingIndex(GridCounter::GridCount() - 1);
    Undraw();
}

}  // namespace qm
