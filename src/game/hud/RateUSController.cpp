/*
 * Decides from stored preferences whether to show a panel asking for a rating, and handles its
 * three buttons. Awake finds the panel and buttons by name, hides the panel, subscribes the clicks
 * and then shows the panel if Due agrees. Rate and Close both hide it, but Rate alone stores a
 * preference that keeps it away afterwards.
 */
#include "game/hud/RateUSController.h"

#include "game/foundation/ConstNames.h"
#include "game/services/Analitics.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/EventTrace.h"
#include "platform/core/Fields.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/services/LinkOpener.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Button.h"

namespace qm {

REGISTER_COMPONENT(RateUSController);

namespace {

Button* FindButton(Engine& engine, const char* name) {
    SceneObject* o = engine.Find(name);
    Button* b = o ? o->GetComponent<Button>() : nullptr;
    if (!b) Log::Warn(std::string("RateUSController: no button \"") + name + "\" in the scene");
    return b;
}

void ShowPanel(const Ref<SceneObject>& panel, bool shown, const char* why) {
    // Stops when the panel is already in the wanted state, so the trace records real changes only.
    if (!panel || panel->ActiveSelf() == shown) return;
    panel->SetActive(shown);
    EventTrace::Emit("rate_us", {{"shown", shown}, {"why", why}});
}

}  // namespace

void RateUSController::Reflect(Fields& f) {
    f("storeLinkScheme", storeLinkScheme);
    f("applicationId", applicationId);
}

bool RateUSController::Due() {
    // The three conditions must hold together: a launch count of 1 is too early, 2 is enough.
    return PlayerPrefs::GetInt(ConstNames::GAME_LAUNCH) > 1 && PlayerPrefs::GetInt(ConstNames::RATED) != 1 &&
           PlayerPrefs::GetInt(ConstNames::MAIN_TUTORIAL) == 1;
}

void RateUSController::Awake() {
    Engine& engine = gameObject()->GetEngine();
    rateBtn = FindButton(engine, "RateBtn");
    laterBtn = FindButton(engine, "LaterBtn");
    closeBtn = FindButton(engine, "CloseBtn");
    androidRateUsPanel = engine.Find("RateUsAndroid");
    if (!androidRateUsPanel) {
        Log::Warn("RateUSController: no panel \"RateUsAndroid\" in the scene; the pop-up stays away");
        // Leaves before the clicks are subscribed, so the buttons do nothing through this
        // component.
        return;
    }
    // Hidden directly, without a trace event. It also makes the later ShowPanel a real change if
    // the scene had the panel active.
    androidRateUsPanel->SetActive(false);
    playStoreLink = storeLinkScheme + applicationId;
    if (rateBtn) rate_ = rateBtn->onClick.Subscribe([this] { Rate(); });
    if (laterBtn) later_ = laterBtn->onClick.Subscribe([this] { Close(); });
    if (closeBtn) close_ = closeBtn->onClick.Subscribe([this] { Close(); });
    if (Due()) ShowPanel(androidRateUsPanel, true, "due");
}

void RateUSController::Rate() {
    LinkOpener::Open(playStoreLink);
    // Stored whatever became of opening the link; from here on Due is false.
    PlayerPrefs::SetInt(ConstNames::RATED, 1);
    Analitics::ButtonMenuEvent("popup_rateus", "rate");
    ShowPanel(androidRateUsPanel, false, "rate");
}

// Serves both "Later" and the cross, so the two are reported alike. No preference is written, and
// Due can hold again at the next Awake.
void RateUSController::Close() {
    Analitics::ButtonMenuEvent("popup_rateus", "close");
    ShowPanel(androidRateUsPanel, false, "close");
}

}  // namespace qm
