#include "game/inventory/UIInventorySlot.h"

#include "game/inventory/InventoryItem.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Fields.h"

namespace qm {

REGISTER_COMPONENT(UIInventorySlot);

void UIInventorySlot::Reflect(Fields& f) {
    f("deltaY", deltaY);
}
void UIInventorySlot::Awake() {}
void UIInventorySlot::DrawInventoryUI(InventoryItem&, const std::string&) {}
void UIInventorySlot::SetCounter(int) {}
bool UIInventorySlot::Shown() const {
    return false;
}
void UIInventorySlot::Show(bool) {}
void UIInventorySlot::OnPointerDown(const PointerEventData&) {}
void UIInventorySlot::OnPointerExit(const PointerEventData&) {}
void UIInventorySlot::OnPointerClick(const PointerEventData&) {}
void UIInventorySlot::OnDrag(const PointerEventData&) {}
void UIInventorySlot::Tap() {}
void UIInventorySlot::SwipeOut(float) {}
void UIInventorySlot::DelFromInventory(bool) {}
void UIInventorySlot::UseValve(SceneObject&, Node&) {}
void UIInventorySlot::DeleteInvetorySlot() {}

}  // namespace qm
