#include "game/hud/UIDisabler.h"

#include "game/hud/UIElementsController.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/EventTrace.h"
#include "platform/core/Fields.h"
#include "platform/input/Input.h"

namespace qm {

REGISTER_COMPONENT(UIDisabler);

Ref<UIDisabler> UIDisabler::Instance;

void UIDisabler::Reflect(Fields& f) {
    f("UI_Off", UI_Off);
    f("alphaColor", alphaColor);
}

void UIDisabler::Awake() {
    if (Instance && Instance.Get() != this) {
        gameObject()->GetEngine().Destroy(gameObject());
        return;
    }
    Instance = this;
    // Only a root can be kept across scene loads.
    if (!gameObject()->Parent()) gameObject()->GetEngine().DontDestroyOnLoad(gameObject());
}

void UIDisabler::Update() {
    if (Input::GetButtonDown("HideInterface")) Toggle();
}

void UIDisabler::Toggle() {
    UI_Off = !UI_Off;
    EventTrace::Emit("interface_hidden", {{"hidden", UI_Off}});
    UIElementsController* hud = UIElementsController::Instance.Get();
    if (!hud) return;
    if (UI_Off)
        hud->SetAllAlphaZero();
    else
        hud->RestoreColors();
}

void UIDisabler::OnDestroy() {
    if (Instance.Get() == this) Instance.Reset();
}

}  // namespace qm
