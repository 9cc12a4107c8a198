#include "game/world/WorldHud.h"

#include "game/foundation/Localization.h"
#include "game/hud/UIElementsController.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"

namespace qm {

void WorldHud::Popup(std::string_view key) {
    PopupText(Localization::Get(key));
}

void WorldHud::PopupText(const std::string& text) {
    if (auto* hud = UIElementsController::Instance.Get())
        hud->ShowPopup(text);
    else
        Log::Info("no HUD for the message: " + text);
}

void WorldHud::ShowCodeLockPanel(bool show) {
    auto* hud = UIElementsController::Instance.Get();
    if (!hud) return;
    if (show)
        hud->panels.OpenCodeLockPanel();
    else
        hud->CloseCodeLockPanel();
}

bool WorldHud::CodeLockPanelShown() {
    auto* hud = UIElementsController::Instance.Get();
    return hud && hud->codeLockPanel && hud->codeLockPanel->ActiveSelf();
}

}  // namespace qm
