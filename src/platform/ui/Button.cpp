#include "platform/ui/Button.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Fields.h"
#include "platform/input/Input.h"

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
}

void Button::OnPointerUp(const PointerEventData& e) {
    Selectable::OnPointerUp(e);
    if (!virtualButton.empty()) Input::SetVirtualButton(virtualButton, false);
}

void Button::OnPointerClick(const PointerEventData&) {
    if (IsInteractable()) onClick.Raise();
}

void Button::OnDisable() {
    if (!virtualButton.empty() && pressed_) Input::SetVirtualButton(virtualButton, false);
    keyHeld_ = false;
    Selectable::OnDisable();
}

// A key stands for a finger on the button: down and up reach every pointer handler of
// the object (so press-and-hold widgets work from the keyboard), then the click.
void Button::Update() {
    if (action.empty()) return;
    auto send = [this](bool down) {
        PointerEventData e;
        e.pointerId = -2;
        e.position = e.pressPosition = {};
        std::vector<PointerHandler*> handlers;
        for (auto& c : gameObject()->Components())
            if (c->Enabled())
                if (auto* h = dynamic_cast<PointerHandler*>(c.get())) handlers.push_back(h);
        for (PointerHandler* h : handlers) {
            {
                if (down) {
                    h->OnPointerDown(e);
                } else {
                    h->OnPointerUp(e);
                    h->OnPointerClick(e);
                }
            }
        }
    };
    if (!keyHeld_ && Input::GetButtonDown(action) && IsInteractable()) {
        keyHeld_ = true;
        send(true);
    } else if (keyHeld_ && !Input::GetButton(action)) {
        keyHeld_ = false;
        send(false);
    }
}

}  // namespace qm
