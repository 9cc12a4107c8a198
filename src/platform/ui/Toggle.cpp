#include "platform/ui/Toggle.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Fields.h"

namespace qm {

REGISTER_COMPONENT(Toggle);

void Toggle::Reflect(Fields& f) {
    Selectable::Reflect(f);
    f("isOn", isOn);
    f("graphic", graphic);
}

void Toggle::UpdateVisuals() {
    if (graphic) graphic->SetEnabled(isOn);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    isOn = on;
    UpdateVisuals();
}

void Toggle::SetIsOn(bool on) {
    if (on == isOn) return;
    SetIsOnWithoutNotify(on);
    onValueChanged.Raise();
}

void Toggle::OnPointerClick(const PointerEventData&) {
    if (IsInteractable()) SetIsOn(!isOn);
}

}  // namespace qm
