/*
 * Offers a caught player a way back into the level before a countdown runs out. ShowPopup opens
 * the content and starts Countdown. An advert watched to its end or a payment in golden apples
 * leads to Revive, while the close button or an expired timer leads to Reload and a restart of the
 * level. The paths share _time, countdown_ and _popupOpenCounter, and blockDistanceChecker stays
 * set from the opening until shortly after a revival.
 */
#include "game/flow/RebornPopup.h"

#include <cstdio>

#include "game/enemies/EnemyController.h"
#include "game/enemies/NeighbourStates.h"
#include "game/foundation/ConstNames.h"
#include "game/foundation/SceneController.h"
#include "game/hud/UIElementsController.h"
#include "game/player/FirstPersonController.h"
#include "game/player/PlayerController.h"
#include "game/quests/QuestController.h"
#include "game/services/AdsManagerNew.h"
#include "game/services/Analitics.h"
#include "game/shop/SuperShop.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/EventTrace.h"
#include "platform/core/Fields.h"
#include "platform/core/LevelContext.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/physics/CharacterController.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace qm {

REGISTER_COMPONENT(RebornPopup);

void RebornPopup::Reflect(Fields& f) {
    f("_fillImage", _fillImage);
    f("_timerText", _timerText);
    f("_timer", _timer);
    f("_adsButton", _adsButton);
    f("_appleButton", _appleButton);
    f("_appleButtonCenter", _appleButtonCenter);
    f("_applesToBuyText", _applesToBuyText);
    f("_applesToBuyCenterText", _applesToBuyCenterText);
    f("_applesForFreedom", _applesForFreedom);
    f("_closeBtn", _closeBtn);
    f("_content", _content);
    f("_adsManager", _adsManager);
    f("_shop", _shop);
    f("_blockPanel", _blockPanel);
}

// Returns null when no engine is running, so callers must check the result.
RebornPopup* RebornPopup::Find() {
    Engine* e = Engine::Current();
    return e ? e->FindObjectOfType<RebornPopup>(true) : nullptr;
}

// Full down to 0.6 is green, then yellow down to 0.3, then red: 0.5 gives yellow. The comparisons
// are strict, so exactly 0.6, 0.3, 0 or 1, and anything outside that range, keeps the previous
// colour.
Color RebornPopup::RingColor(float f, Color previous) {
    if (f > 0.6f && f < 1) return kGreen;
    if (f > 0.3f && f < 0.6f) return kYellow;
    if (f > 0 && f < 0.3f) return kRed;
    return previous;
}

void RebornPopup::OnEnable() {
    // The neighbour's catch hands over to this pop-up, which also holds off his next catch.
    Context().Provide<RevivalOffer>(*this);
    rewarded_ = AdsManagerNew::OnRewardedCompleted.Subscribe([this] { RewardedFinished(); });
    // A skipped advert clears the request, so an advert completed later for some other purpose
    // does not revive the player.
    skipped_ = AdsManagerNew::OnRewardedSkipped.Subscribe([this] { awaitingAdvert_ = false; });
}

// Undoes OnEnable step by step, so a disabled pop-up neither is offered to the neighbour nor
// reacts to adverts.
void RebornPopup::OnDisable() {
    Context().Withdraw<RevivalOffer>(*this);
    rewarded_.Reset();
    skipped_.Reset();
}

// References set in the scene win, and the lookups only fill the gaps. The price is written once
// here, so a later change of _applesForFreedom would not reach the labels.
void RebornPopup::Start() {
    if (!_adsManager) _adsManager = AdsManagerNew::Instance;
    if (!_shop) _shop = gameObject()->GetEngine().FindObjectOfType<SuperShop>(true);
    auto bind = [this](const Ref<Button>& b, std::function<void()> fn) {
        if (b) subs_.push_back(b->onClick.Subscribe(std::move(fn)));
    };
    bind(_adsButton, [this] { ShowAds(); });
    bind(_appleButton, [this] { TakeApples(); });
    bind(_appleButtonCenter, [this] { TakeApples(); });
    bind(_closeBtn, [this] { Reload(); });
    SetShown(_appleButtonCenter, false);
    _time = _timer;
    const std::string price = std::to_string(_applesForFreedom);
    if (_applesToBuyText) _applesToBuyText->text = price;
    if (_applesToBuyCenterText) _applesToBuyCenterText->text = price;
    // Only the content is hidden. The component itself stays enabled, which keeps what OnEnable
    // registered in force while the pop-up is closed.
    if (_content) _content->SetActive(false);
    if (_blockPanel) _blockPanel->gameObject()->SetActive(false);
}

void RebornPopup::SetShown(const Ref<Button>& b, bool shown) {
    if (b) b->gameObject()->SetActive(shown);
}

void RebornPopup::ShowPopup() {
    ++_popupOpenCounter;
    if (_content) _content->SetActive(true);
    // The first opening leaves the advert and apple buttons as they are. From the second on, the
    // centred apple button replaces both, so an advert can revive the player only once per pop-up
    // instance.
    if (_popupOpenCounter > 1) {
        SetShown(_adsButton, false);
        SetShown(_appleButton, false);
        SetShown(_appleButtonCenter, true);
    }
    if (_blockPanel) _blockPanel->gameObject()->SetActive(true);
    blockDistanceChecker = true;
    EventTrace::Emit("revival_popup", {{"shown", true}, {"opening", _popupOpenCounter}});
    // Ends a countdown that may still be running, since two at once would both take time off _time
    // and it would run out twice as fast.
    StopRoutine(countdown_);
    countdown_ = StartRoutine(Countdown());
}

// Advances once a frame and redraws the ring and the number. With a timer of 10 and 5 seconds
// left, the fill is 0.5, the ring yellow and the text "5.0". Running out is treated exactly like
// pressing close.
Routine RebornPopup::Countdown() {
    for (;;) {
        if (_time <= 0) {
            Reload();
            co_return;
        }
        _time -= Time::deltaTime;
        // Guards against dividing by a timer of zero, which gives an empty ring.
        const float fill = _timer > 0 ? _time / _timer : 0;
        if (_fillImage) {
            _fillImage->fillAmount = fill;
            _fillImage->color = RingColor(fill, _fillImage->color);
        }
        if (_timerText) {
            char buf[16];
            // The last step usually goes past zero, for instance from 0.01 to -0.006, so the text
            // is held at 0.0 for the frame before Reload.
            std::snprintf(buf, sizeof buf, "%.1f", _time < 0 ? 0.0 : static_cast<double>(_time));
            _timerText->text = buf;
        }
        co_await NextFrame();
    }
}

void RebornPopup::ShowAds() {
    // Set before the advert is requested, so even a completion reported during the call is
    // accepted by RewardedFinished.
    awaitingAdvert_ = true;
    if (AdsManagerNew* ads = _adsManager.Get())
        ads->ShowRewarded();
    else
        Log::Error("RebornPopup: no advert service; the advert revival is not available");
    Analitics::ButtonClickEvent("Rewarded");
    if (_blockPanel) _blockPanel->gameObject()->SetActive(false);
}

void RebornPopup::TakeApples() {
    // Having exactly the price is enough: 3 apples at a price of 3 revive the player and leave 0.
    // With fewer, the shop opens and the pop-up's content stays up behind it.
    if (SuperShop::GoldenApples() < _applesForFreedom) {
        if (SuperShop* shop = _shop.Get()) {
            // The shop first: it keeps the running time scale it finds, to give back on closing.
            shop->OpenShop(true);
            Time::timeScale = 0;
            shop->SetShopView(1);
        } else {
            Log::Error("RebornPopup: no shop in this scene to buy apples in");
        }
    } else {
        StartRoutine(Revive());
        // Writes the new total, so 7 apples at a price of 3 become 4. The counters and the HUD are
        // refreshed afterwards to show it.
        SuperShop::GoldenApples(SuperShop::GoldenApples() - _applesForFreedom);
        SuperShop::RefreshCounters();
        if (UIElementsController* hud = UIElementsController::Instance.Get()) hud->UpdateGoldenApplesValue();
    }
    Analitics::ButtonClickEvent("Apples");
}

void RebornPopup::RewardedFinished() {
    // The completion event also arrives for adverts this pop-up did not ask for. It counts only if
    // ShowAds is waiting for it and the reward does not belong to the shop.
    if (!awaitingAdvert_ || AdsManagerNew::rewardedState == RewardedState::SuperShop) return;
    awaitingAdvert_ = false;
    StartRoutine(Revive());
}

// Stops the countdown before anything else, so it cannot restart the level under a revived player.
// It then closes the pop-up, stuns the neighbour, gives control back and finally waits before
// lifting the block.
Routine RebornPopup::Revive() {
    Analitics::PlayerReborn();
    StopRoutine(countdown_);
    if (_blockPanel) _blockPanel->gameObject()->SetActive(false);
    if (_content) _content->SetActive(false);
    // ShowPopup does not refill the time, so it is done here for the next opening.
    _time = _timer;
    EventTrace::Emit("revival", {{"opening", _popupOpenCounter}});
    if (EnemyController* neighbour = EnemyController::Instance) {
        // Saved before SetState, which puts the stunned state in place of the current one.
        neighbour->_savedState = neighbour->CurrentState;
        neighbour->SetState(std::make_shared<StunnedState>(neighbour));
    }
    // The capture took both away.
    if (FirstPersonController* fp = PlayerController::fpsController) fp->SetEnabled(true);
    if (PlayerController* player = PlayerController::_playerController)
        if (player->bodyCapsule) player->bodyCapsule->SetEnabled(true);
    EventTrace::Emit("player_control", {{"enabled", true}});
    // The block outlasts the return of control by kBlockAfterRevival seconds, which gives the
    // player time to get away.
    co_await WaitSeconds(kBlockAfterRevival);
    blockDistanceChecker = false;
}

// With a HUD, the restart is handed to the chapter panel as a callback. Without one it happens at
// once, so the level restarts even in a scene that has no HUD.
void RebornPopup::Reload() {
    StopRoutine(countdown_);
    if (_content) _content->SetActive(false);
    EventTrace::Emit("revival_popup", {{"shown", false}, {"opening", _popupOpenCounter}});
    if (UIElementsController* hud = UIElementsController::Instance.Get())
        hud->EnableChapterChangePanel(false, false, {}, [this] { RestartLevel(); });
    else
        RestartLevel();
    Analitics::ButtonClickEvent("Close");
}

void RebornPopup::RestartLevel() {
    if (QuestController::ActiveQuestNumber() == 3 && QuestController::Instance)
        QuestController::Instance->FinishQuest(false);
    // Both flags are set before the loading scene is requested, so they are in place for whatever
    // loads next. The menu sets fromGame to false on its own ways into a level.
    SceneController::fromGame = true;
    SceneController::catchUp = true;
    if (PlayerPrefs::GetInt(ConstNames::CURRENT_CHAPTER) > 2) QuestController::SaveProgress(5, 2);
    // Returns to the level being played: LEVEL_2 if that was the one loaded, LEVEL_1 for any other
    // name.
    SceneController::LoadLoadingScene(
        SceneController::loadedLevelName == ConstNames::LEVEL_2 ? ConstNames::LEVEL_2 : ConstNames::LEVEL_1);
    // Asked for after the loading screen, so the card waits for the level's start and the
    // loading screen's tap stays the player's.
    AdsManagerNew::Interstitial("ad_level_start");
}

}  // namespace qm
