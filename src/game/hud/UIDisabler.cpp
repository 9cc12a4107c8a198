#include "game/hud/UIDisabler.h"

#include "game/foundation/SceneSingleton.h"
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
    if (!SceneSingleton::Claim(Instance, *this, SecondCopy::RemovesItsObject)) return;
    SceneSingleton::KeepAcrossLoads(*this);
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
        hud->interfaceOff.RestoreColors();
}

void UIDisabler::OnDestroy() {
    SceneSingleton::Release(Instance, *this);
}

}  // namespace qm
