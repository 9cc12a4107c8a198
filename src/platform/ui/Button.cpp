#include "platform/ui/Button.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Fields.h"
#include "platform/input/Input.h"
#include "platform/ui/UISystem.h"

namespace qm {

REGISTER_COMPONENT(Button);

void Button::Reflect(Fields& f) {
    Selectable::Reflect(f);
    f("action", action);
    f("virtualButton", virtualButton);
}

void Button::OnPointerDown(const PointerEventData& e) {
    if (!IsInteractable()) return;
    Selectable::OnPointerDown(e);
    if (!virtualButton.empty()) Input::SetVirtualButton(virtualButton, true);
    onDown.Raise();
}

void Button::OnPointerUp(const PointerEventData& e) {
    const bool wasPressed = pressed_;
    Selectable::OnPointerUp(e);
    if (wasPressed) onUp.Raise();
    if (!virtualButton.empty()) Input::SetVirtualButton(virtualButton, false);
}

void Button::OnPointerClick(const PointerEventData&) {
    if (IsInteractable()) onClick.Raise();
}

void Button::OnDisable() {
    if (!virtualButton.empty() && pressed_) Input::SetVirtualButton(virtualButton, false);
    heldBy_.clear();
    Selectable::OnDisable();
}

bool Button::IsCovered() const {
    const UISystem* ui = UISystem::GetOrNull();
    return ui && ui->IsCovered(*gameObject());
}

// A key stands for a finger on the button: down and up reach every pointer handler of
// the object (so press-and-hold widgets work from the keyboard), then the click.
void Button::SendKey(bool down, bool click) {
    PointerEventData e;
    e.pointerId = -2;
    e.position = e.pressPosition = {};
    std::vector<PointerHandler*> handlers;
    for (auto& c : gameObject()->Components())
        if (c->Enabled())
            if (auto* h = dynamic_cast<PointerHandler*>(c.get())) handlers.push_back(h);
    for (PointerHandler* h : handlers) {
        if (down) {
            h->OnPointerDown(e);
        } else {
            h->OnPointerUp(e);
            if (click) h->OnPointerClick(e);
        }
    }
}

bool Button::PressWith(std::string_view inputButton) {
    if (!heldBy_.empty() || !IsInteractable() || IsCovered()) return false;
    heldBy_ = inputButton;
    SendKey(true, false);
    return true;
}

void Button::Update() {
    if (!heldBy_.empty()) {
        if (Input::GetButton(heldBy_)) return;
        heldBy_.clear();
        // Like a finger lifted over a blocker that came up meanwhile: released, no click.
        SendKey(false, !IsCovered());
        return;
    }
    if (!action.empty() && Input::GetButtonDown(action)) PressWith(action);
}

}  // namespace qm
