#pragma once
// The adverts. There is no advert network on a desktop: a local service of our own covers
// the screen with a card through the same calls, pauses and callbacks a network's adverts
// would have. An interstitial can be closed after a few seconds; a rewarded video counts
// down and earns its reward at zero, or is skipped. While a card covers the game, the game
// stands still (time scale 0) and is silent. One controller for the whole run.
//
// Interstitials are kept apart by `interstitialSpacing` and never cover the loading screen:
// one asked for on the way there is owed to the next level's start. A rewarded video the
// player asks for is never held back.
#include <string>

#include "game/foundation/Enums.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"

namespace qm {

class Button;
class Text;

class AdsManagerNew : public Component {
    QM_COMPONENT(AdsManagerNew)
public:
    enum class Card { None, Interstitial, Rewarded };

    static Ref<AdsManagerNew> Instance;
    static Event OnRewardedCompleted;
    static Event OnRewardedSkipped;
    // Who asked for the current rewarded video; set by the requester before asking.
    static RewardedState rewardedState;

    std::string APP_ID;
    bool interLoaded = false;
    bool rewardLoaded = false;
    bool loadingReward = false;
    Ref<SceneObject> loadingADSscreen;
    int _rewardedAdLeaveStatus = 0;

    // The card, set in the services template.
    Ref<SceneObject> adCard;
    Ref<Text> adTitle, adBody, adCountdown, adCloseLabel;
    Ref<Button> adCloseButton;

    float loadSeconds = 0.5f;          // the local service "loads" an advert this long
    float interstitialCloseAfter = 3;  // seconds before an interstitial can be closed
    float rewardedSeconds = 5;         // length of a rewarded video
    float rewardWindowSeconds = 5;     // the loading window of a rewarded request
    float interstitialSpacing = 60;    // seconds from one interstitial to the next

    void Reflect(Fields& f) override;
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void ShowInterstitial();
    void ShowRewarded();
    void EnableAllAfterAds();

    // The card's close (interstitial) or skip (rewarded) button.
    void CloseCard();
    Card Showing() const { return showing_; }
    // A card covers the game on the running controller: whoever resumes the game leaves it
    // paused.
    static bool Covering();

    // Adverts that come unasked (interstitials, banners) are off on a premium day and when
    // the player switched adverts off in the settings.
    static bool UnaskedAdvertsOff();
    // ShowInterstitial on the running controller, after reporting the interstitial at
    // `place` ("ad_level_start"); nothing without one.
    static void Interstitial(std::string_view place);
    // A level has started: its interstitial when it was entered from the menu, or the one
    // owed from the way through the loading screen.
    static void LevelStart(bool fromMenu);

private:
    // Why an interstitial may not be shown now, or null.
    const char* InterstitialHeldBack() const;
    void RequestInterstitial();
    void RequestRewarded();
    void Cover(Card card);
    void Uncover();
    void RewardedClosed();
    Routine LoadInterstitial();
    Routine LoadRewarded();
    Routine RewardedRequest();
    Routine LoadingWindow();
    Routine RunCard();
    void SetCloseShown(bool shown);
    void SetText(const Ref<Text>& t, const std::string& s);

    Card showing_ = Card::None;
    float lastInterstitialAt_ = -1;  // unscaled time; -1 before the first
    bool owedInterstitial_ = false;
    RoutineHandle cardHandle_, rewardRequestHandle_, interLoadHandle_, rewardLoadHandle_;
    Subscription closeClick_;
};

}  // namespace qm
