#include "game/hud/CodeLockButton.h"

#include "game/hud/CodeLockPanel.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Fields.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"

namespace qm {

REGISTER_COMPONENT(CodeLockButton);

Event CodeLockButton::codeButtonClick;

void CodeLockButton::Reflect(Fields& f) {
    f("value", value);
    f("clear", clear);
    f("enter", enter);
}

void CodeLockButton::Awake() {
    if (auto* b = gameObject()->GetComponent<Button>()) click_ = b->onClick.Subscribe([this] { OnClick(); });
}

void CodeLockButton::OnClick() {
    CodeLockPanel::currentButtonValue = clear ? kClear : enter ? kEnter : value;
    codeButtonClick.Raise();
}

}  // namespace qm
