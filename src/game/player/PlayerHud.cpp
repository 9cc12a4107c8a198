#include "game/player/PlayerHud.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace qm {

void PlayerHud::UpdateGoldenApplesValue() {}

void PlayerHud::ShowSitFace(bool) {}

void PlayerHud::ShowBlockPanel(bool shown) {
    if (SceneObject* p = Engine::Current()->Find("UIBlockPanel", true)) p->SetActive(shown);
}

void PlayerHud::ShowPopup(const std::string& text) { Log::Info("popup: " + text); }

void PlayerHud::ActivateMini(int, bool) {}

void PlayerHud::ReportEffect(const char* eventName) { Log::Info(std::string(eventName) + ": player"); }

void PlayerHud::ChooseButtonsFor(SceneObject&) {}

void PlayerHud::ClearButtons() {}

}  // namespace qm
