#include "game/flow/LoadingController.h"

#include "game/flow/TapPanel.h"
#include "game/foundation/ConstNames.h"
#include "game/foundation/Localization.h"
#include "game/foundation/SceneController.h"
#include "game/services/AdsManagerNew.h"
#include "game/services/DeviceCode.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/EventTrace.h"
#include "platform/core/Fields.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/io/SceneManager.h"
#include "platform/services/DeviceInfo.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace qm {

REGISTER_COMPONENT(LoadingController);

void LoadingController::Reflect(Fields& f) {
    f("images", images);
    f("backGround", backGround);
    f("progressBar", progressBar);
    f("progressImage", progressImage);
    f("tapText", tapText);
    f("text", text);
    f("tapPanel", tapPanel);
    f("adText", adText);
    f("adText2", adText2);
    f("code", code);
}

void LoadingController::OnEnable() {
    tap_ = TapPanel::OnClick.Subscribe([this] { clicked = true; });
}

void LoadingController::OnDisable() {
    tap_.Reset();
}

void LoadingController::Start() {
    if (!images.empty() && backGround)
        backGround->SetSprite(images[static_cast<size_t>(Random::Range(0, static_cast<int>(images.size())))]);
    if (tapText) tapText->SetActive(false);
    if (progressImage) progressImage->fillAmount = 0;
    if (tapPanel) tapPanel->SetActive(false);
    clicked = started = isUp = false;
    if (code) code->text = DeviceCode::For(DeviceInfo::DeviceModel());
    if (AdsManagerNew::UnaskedAdvertsOff()) {
        if (adText) adText->SetActive(false);
        if (adText2) adText2->SetActive(false);
    }
    StartRoutine(LoadRoutine());
}

Routine LoadingController::LoadRoutine() {
    Time::timeScale = 1;
    co_await WaitWhile([] { return Time::timeScale < 1; });
    co_await WaitSeconds(0.5f);
    std::string level = SceneController::loadedLevelName;
    if (level.empty()) {
        Log::Error("loading screen: no level was named to load; going to the first level");
        level = SceneController::loadedLevelName = ConstNames::LEVEL_1;
    }
    EventTrace::Emit("level_loading", {{"name", level}});
    asyncOperatopn = SceneManager::LoadSceneAsync(level);
    asyncOperatopn->allowSceneActivation = false;
}

void LoadingController::ShowTap() {
    if (progressBar) progressBar->SetActive(false);
    if (tapPanel && !tapPanel->ActiveSelf()) {
        tapPanel->SetActive(true);
        EventTrace::Emit("panel", {{"name", "TapPanel"}, {"shown", true}});
    }
    if (tapText) tapText->SetActive(true);
}

void LoadingController::Update() {
    if (!clicked && tapText && tapText->ActiveSelf() && text) {
        float a = text->color.a;
        const float step = kBlinkRate * Time::deltaTime;
        if (isUp) {
            a += step;
            if (a >= 0.99f) isUp = false;
        } else {
            a -= step;
            if (a < 0.1f) isUp = true;
        }
        text->color.a = a;
    }
    if (asyncOperatopn && !started) {
        if (asyncOperatopn->failed && !failed_) {
            // A level that is not there: say so, and let the tap lead back to the menu.
            failed_ = true;
            if (text) text->text = Localization::Get("LEVEL_MISSING");
            ShowTap();
        } else if (!failed_) {
            if (progressImage) progressImage->fillAmount = asyncOperatopn->progress;
            if (asyncOperatopn->progress >= 0.9f) ShowTap();
        }
    }
    if (clicked && !started && asyncOperatopn && (failed_ || asyncOperatopn->progress >= 0.9f)) {
        started = true;
        if (failed_) {
            SceneController::LoadMainMenu();
        } else {
            EventTrace::Emit("level_entered", {{"name", SceneController::loadedLevelName}});
            asyncOperatopn->allowSceneActivation = true;
        }
    }
}

}  // namespace qm
