#pragma once
// One HUD inventory slot: shows an entry (picture and, for stacks, a counter). A tap puts
// its item into the hand or back; a vertical swipe out of it drops the item in front of
// the player.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/ui/PointerHandler.h"

namespace qm {

class Image;
class InventoryItem;
class Node;
class Text;

class UIInventorySlot : public Component, public PointerHandler {
    QM_COMPONENT(UIInventorySlot)
public:
    Ref<InventoryItem> _uiSlotItem;
    Ref<Image> _image;
    Ref<Node> _attachedTransform;
    float deltaY = 15;
    Ref<Text> CollectableText;
    bool _pressed = false;

    void Reflect(Fields& f) override;
    void Awake() override;

    // Shows the slot with this item and picture (the inventory's bookkeeping).
    void DrawInventoryUI(InventoryItem& item, const std::string& sprite);
    void SetCounter(int number);
    // Back to a free slot, where it stands in the grid (a purchase that did not go through).
    void Undraw();
    bool Shown() const;
    void Show(bool shown);

    void OnPointerDown(const PointerEventData& e) override;
    void OnPointerExit(const PointerEventData& e) override;
    void OnPointerClick(const PointerEventData& e) override;

    void Tap();
    // A press leaving the slot after this much vertical movement since it went down.
    void SwipeOut(float verticalMovement);
    void DelFromInventory(bool drop);
    void UseValve(SceneObject& obj, Node& parent);
    void DeleteInvetorySlot();

private:
    void FindParts();
    void PutBack(SceneObject& held);
    void TakeIntoHand(SceneObject& obj);
    void UpdateButtonsFor(SceneObject& obj);
    void ClearHand();
    void Empty();
    void RefreshStackItem(const std::string& kind);
    float pressY_ = 0;
};

// Tagged as an inventory item ("InvObj" or one of the six stackable kinds), not a loose object.
bool IsInventoryObject(const SceneObject& o);

}  // namespace qm
