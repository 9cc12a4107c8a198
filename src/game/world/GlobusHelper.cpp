#include "game/world/GlobusHelper.h"

#include "game/hud/UIElementsController.h"
#include "game/world/WorldHud.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/EventTrace.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Button.h"

namespace qm {

REGISTER_COMPONENT(GlobusHelper);

int GlobusHelper::enabledCount_ = 0;

void GlobusHelper::Start() {
    auto* hud = UIElementsController::Instance.Get();
    if (hud && hud->_globusButton) click_ = hud->_globusButton->onClick.Subscribe([this] { GlobusClick(); });
}

void GlobusHelper::OnEnable() {
    ++enabledCount_;
}

void GlobusHelper::OnDisable() {
    --enabledCount_;
}

void GlobusHelper::GlobusInView() {
    if (enabledCount_ <= 0) return;
    if (Engine* e = Engine::Current())
        if (auto* globe = e->FindObjectOfType<GlobusHelper>()) globe->OnGlobus();
}

void GlobusHelper::OnGlobus() {
    auto* hud = UIElementsController::Instance.Get();
    if (!hud || !hud->_globusButton) return;
    hud->FindAndEnableCurrentInteractBtn(hud->_globusButton);
    hud->EnableInteractableOnEnabledInteractButton();
}

void GlobusHelper::GlobusClick() {
    PlayerPrefs::SetInt(kSecretQuest, 1);
    EventTrace::Emit("secret_quest_found", {{"name", gameObject()->name}});
    WorldHud::Popup("GLOBUS_TEXT");
}

}  // namespace qm
