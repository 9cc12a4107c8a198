#include "game/services/AdsManagerNew.h"

#include <cmath>

#include "game/foundation/ConstNames.h"
#include "game/foundation/Localization.h"
#include "game/foundation/SceneController.h"
#include "game/foundation/SceneSingleton.h"
#include "game/foundation/SettingsMy.h"
#include "game/services/Analitics.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/EventTrace.h"
#include "platform/core/Fields.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace qm {

REGISTER_COMPONENT(AdsManagerNew);

Ref<AdsManagerNew> AdsManagerNew::Instance;
Event AdsManagerNew::OnRewardedCompleted;
Event AdsManagerNew::OnRewardedSkipped;
RewardedState AdsManagerNew::rewardedState = RewardedState::Shop;

namespace {

const char* KindName(AdsManagerNew::Card c) {
    return c == AdsManagerNew::Card::Rewarded ? "rewarded" : "interstitial";
}

}  // namespace

void AdsManagerNew::Reflect(Fields& f) {
    f("APP_ID", APP_ID);
    f("loadingADSscreen", loadingADSscreen);
    f("adCard", adCard);
    f("adTitle", adTitle);
    f("adBody", adBody);
    f("adCountdown", adCountdown);
    f("adCloseLabel", adCloseLabel);
    f("adCloseButton", adCloseButton);
    f("loadSeconds", loadSeconds);
    f("interstitialCloseAfter", interstitialCloseAfter);
    f("rewardedSeconds", rewardedSeconds);
    f("rewardWindowSeconds", rewardWindowSeconds);
    f("interstitialSpacing", interstitialSpacing);
}

void AdsManagerNew::Awake() {
    if (!SceneSingleton::Claim(Instance, *this, SecondCopy::RemovesItsObject)) return;
    SceneSingleton::KeepAcrossLoads(*this);
    if (adCard) adCard->SetActive(false);
    if (loadingADSscreen) loadingADSscreen->SetActive(false);
}

void AdsManagerNew::Start() {
    if (Instance.Get() != this) return;
    if (adCloseButton) closeClick_ = adCloseButton->onClick.Subscribe([this] { CloseCard(); });
    RequestRewarded();
    RequestInterstitial();
}

void AdsManagerNew::OnDestroy() {
    if (!SceneSingleton::Release(Instance, *this)) return;
    // A controller gone while its card covers the game must not leave it frozen and mute.
    if (showing_ != Card::None) {
        Time::timeScale = 1;
        AudioListener::SetVolume(1);
    }
}

bool AdsManagerNew::UnaskedAdvertsOff() {
    return SettingsMy::AdFree() || PlayerPrefs::GetInt(ConstNames::ADVERTS, 1) == 0;
}

void AdsManagerNew::Interstitial(std::string_view place) {
    Analitics::ShowIntersitialEvent(place);
    if (AdsManagerNew* ads = Instance.Get()) ads->ShowInterstitial();
}

void AdsManagerNew::LevelStart(bool fromMenu) {
    AdsManagerNew* ads = Instance.Get();
    const bool owed = ads && ads->owedInterstitial_;
    if (ads) ads->owedInterstitial_ = false;
    if (fromMenu)
        Interstitial("ad_level_start");
    else if (owed)
        ads->ShowInterstitial();  // reported where it was asked for
}

bool AdsManagerNew::Covering() {
    const AdsManagerNew* ads = Instance.Get();
    return ads && ads->showing_ != Card::None;
}

// --- The local service's loading -----------------------------------------------------

void AdsManagerNew::RequestInterstitial() {
    interLoaded = false;
    StopRoutine(interLoadHandle_);
    interLoadHandle_ = StartRoutine(LoadInterstitial());
}

void AdsManagerNew::RequestRewarded() {
    rewardLoaded = false;
    StopRoutine(rewardLoadHandle_);
    rewardLoadHandle_ = StartRoutine(LoadRewarded());
}

Routine AdsManagerNew::LoadInterstitial() {
    co_await WaitSecondsRealtime(loadSeconds);
    interLoaded = true;
    Analitics::InterAdLoadedEvent();
}

Routine AdsManagerNew::LoadRewarded() {
    co_await WaitSecondsRealtime(loadSeconds);
    rewardLoaded = true;
    Analitics::RewardedAdLoadedEvent();
}

// --- Showing -------------------------------------------------------------------------

void AdsManagerNew::ShowInterstitial() {
    if (!interLoaded || UnaskedAdvertsOff() || showing_ != Card::None) return;
    if (const char* reason = InterstitialHeldBack()) {
        // The loading screen must stay tappable; the card comes when the level starts.
        owedInterstitial_ = std::string_view(reason) == "loading";
        EventTrace::Emit("advert", {{"kind", "interstitial"}, {"outcome", "held_back"}, {"reason", reason}});
        return;
    }
    lastInterstitialAt_ = Time::unscaledTime;
    Cover(Card::Interstitial);
    Analitics::InterAdOpeningEvent();
}

const char* AdsManagerNew::InterstitialHeldBack() const {
    if (SceneController::LoadingScreenAhead()) return "loading";
    if (lastInterstitialAt_ >= 0 && Time::unscaledTime - lastInterstitialAt_ < interstitialSpacing)
        return "spacing";
    return nullptr;
}

void AdsManagerNew::ShowRewarded() {
    if (showing_ != Card::None) {
        Log::Warn("AdsManagerNew: a rewarded video was asked for while an advert covers the game; ignored");
        return;
    }
    StopRoutine(rewardRequestHandle_);
    rewardRequestHandle_ = StartRoutine(RewardedRequest());
}

Routine AdsManagerNew::LoadingWindow() {
    loadingReward = true;
    co_await WaitSecondsRealtime(rewardWindowSeconds);
    loadingReward = false;
    if (loadingADSscreen) loadingADSscreen->SetActive(false);
    Log::Info("Loading Canceled");
}

Routine AdsManagerNew::RewardedRequest() {
    StartRoutine(LoadingWindow());
    if (rewardLoaded) {
        Log::Info("Ads Loaded Fast");
    } else {
        if (loadingADSscreen) loadingADSscreen->SetActive(true);
        co_await WaitWhile([this] { return !rewardLoaded || loadingReward; });
        Log::Info("Ads Loaded");
        if (loadingADSscreen) loadingADSscreen->SetActive(false);
    }
    _rewardedAdLeaveStatus = 0;
    Cover(Card::Rewarded);
    _rewardedAdLeaveStatus = 1;
    Analitics::RewardedAdOpeningEvent();
    Analitics::RewardedAdStartedEvent();
}

void AdsManagerNew::Cover(Card card) {
    showing_ = card;
    Time::timeScale = 0;
    AudioListener::SetVolume(0);
    EventTrace::Emit("advert", {{"kind", KindName(card)}, {"outcome", "shown"}});
    if (adCard) {
        adCard->SetActive(true);
    } else {
        Log::Error("AdsManagerNew: no adCard to show; the advert closes at once");
    }
    const bool rewarded = card == Card::Rewarded;
    SetText(adTitle, Localization::Get(rewarded ? "AD_REWARDED_TITLE" : "AD_INTERSTITIAL_TITLE"));
    SetText(adBody, Localization::Get(rewarded ? "AD_REWARDED_BODY" : "AD_INTERSTITIAL_BODY"));
    SetText(adCloseLabel, Localization::Get(rewarded ? "AD_SKIP" : "AD_CLOSE"));
    SetCloseShown(rewarded);
    StopRoutine(cardHandle_);
    cardHandle_ = StartRoutine(RunCard());
}

void AdsManagerNew::SetText(const Ref<Text>& t, const std::string& s) {
    if (t) t->text = s;
}

void AdsManagerNew::SetCloseShown(bool shown) {
    if (adCloseButton) adCloseButton->gameObject()->SetActive(shown);
}

Routine AdsManagerNew::RunCard() {
    if (!adCard) {
        co_await NextFrame();
        CloseCard();
        co_return;
    }
    const bool rewarded = showing_ == Card::Rewarded;
    const float length = rewarded ? rewardedSeconds : interstitialCloseAfter;
    float left = length;
    while (left > 0) {
        SetText(adCountdown, std::to_string(static_cast<int>(std::ceil(left))));
        co_await NextFrame();
        left -= Time::unscaledDeltaTime;
    }
    SetText(adCountdown, "");
    if (!rewarded) {
        SetCloseShown(true);
        co_return;
    }
    // The video ran to its end: the reward, then the card closes by itself.
    _rewardedAdLeaveStatus = 2;
    EventTrace::Emit("advert", {{"kind", "rewarded"}, {"outcome", "completed"}});
    OnRewardedCompleted.Raise();
    EnableAllAfterAds();
    Analitics::RewardedAdRewardedEvent(1, "reward");
    Uncover();
    RewardedClosed();
}

void AdsManagerNew::CloseCard() {
    if (showing_ == Card::None) return;
    const Card card = showing_;
    StopRoutine(cardHandle_);
    Uncover();
    if (card == Card::Interstitial) {
        interLoaded = false;
        EnableAllAfterAds();
        EventTrace::Emit("advert", {{"kind", "interstitial"}, {"outcome", "closed"}});
        RequestInterstitial();
    } else {
        RewardedClosed();
    }
}

void AdsManagerNew::RewardedClosed() {
    EnableAllAfterAds();
    RequestRewarded();
    Analitics::RewardedAdClosedEvent();
    if (_rewardedAdLeaveStatus != 2) {
        EventTrace::Emit("advert", {{"kind", "rewarded"}, {"outcome", "skipped"}});
        OnRewardedSkipped.Raise();
        Analitics::ButtonClickEvent("Reward_Skip");
    }
}

void AdsManagerNew::Uncover() {
    showing_ = Card::None;
    if (adCard) adCard->SetActive(false);
}

void AdsManagerNew::EnableAllAfterAds() {
    AudioListener::SetVolume(1);
    if (rewardedState != RewardedState::SuperShop) Time::timeScale = 1;
}

}  // namespace qm
