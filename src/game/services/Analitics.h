#pragma once
// Every event worth counting, under its fixed text. Each is reported on the event trace
// ("analytics") and, once the player has agreed on the policy window and while the
// setting allows it, written to the local analytics file "analytics.jsonl" of the data
// folder. Events from before the player's answer wait in memory and follow it.
#include <string>
#include <string_view>

#include "game/foundation/DateTime.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"

namespace qm {

class Analitics : public Component {
    QM_COMPONENT(Analitics)
public:
    static constexpr const char* kFileName = "analytics.jsonl";
    static constexpr size_t kMaxHeldEvents = 256;
    static constexpr float kSessionSaveSeconds = 10;  // how often the run's length is kept

    static Ref<Analitics> Instance;
    static DateTime chapterStartTime;
    static float timePlayed;
    static std::string _rewardedAdsTimer, _interstitialAdsTimer;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // The length of a run (seconds in front, `timePlayed`), kept in "PreviousGameSessionSeconds"
    // every 10 s and when the game goes to the background: at the start it is the previous run's.
    static float PreviousGameSessionSeconds();
    static void PreviousGameSessionSeconds(float seconds);
    // The game went to the background (the session timer stops and this run's length is
    // kept) or came back (it goes on; the connectivity event follows).
    static void OnApplicationFocus(bool focused);

    // Design events: the id is the version, " : ", then the message.
    static void GameLaunchEvent();
    static void GetPhoneInfo();
    static void ButtonPolicyEvent(std::string_view storedText);
    // The player's choices on the policy window (the links he opened, the accept box), sent
    // when he accepts: at the launch's start he has made none yet.
    static void PolicyAnswerEvents();
    static void CheckInternetConnection(std::string_view sceneName);
    static void ChapterStartEvent();
    static void ChapterEndEvent();
    static void ShowIntersitialEvent(std::string_view place);
    static void ShowInterstitialExitPauseEvent();
    static void ShowRewarded();
    static void ButtonClickEvent(std::string_view value);
    static void PauseButtonEvent(std::string_view value);
    static void ButtonMenuEvent(std::string_view group, std::string_view value);
    static void BuyEvent(std::string_view item);
    static void AddAppleForRewarded(int amount);
    static void PlayerReborn();
    static void ShowCinimaticEvent();
    static void OpenLockEvent(std::string_view lockDescription);
    static void PickUpKey(std::string_view itemName);
    static void PickItemEvent(std::string_view item);
    static void OpenGatesEvent();
    static void InYardEvent(bool in);
    static void AppleEvent(bool pick);
    static void EnemyActionEvent(std::string_view who);
    static void EnemyEffectEvent(std::string_view who);
    static void EffectHitEvent(std::string_view target);
    static void EffectSHKEvent(std::string_view target);
    static void EffectFRZEvent(std::string_view target);
    static void TrapEvent(std::string_view action);
    static void RewardedAdLoadedEvent();
    static void InterAdLoadedEvent();
    static void RewardedAdFailedToLoadEvent(std::string_view message);
    static void InterAdFailedToLoadEvent(std::string_view message);
    static void RewardedAdOpeningEvent();
    static void InterAdOpeningEvent();
    static void RewardedAdStartedEvent();
    // With the display time counted since the opening event, without the time the game
    // spent in the background.
    static void RewardedAdClosedEvent();
    static float RewardedAdDisplaySeconds();
    static float InterstitialAdDisplaySeconds();
    static void RewardedAdRewardedEvent(int amount, std::string_view type);

    // Progression events.
    static void StartQuestEvent(int quest);
    static void FinishQuestEvent(int quest);
    // Advert events: action ("loaded", "failed", "show", "reward", "banner_loaded",
    // "banner_show"), kind ("rewarded", "interstitial", "banner"), seconds shown or 0.
    static void AdEvent(std::string_view action, std::string_view kind, float seconds = 0);

    // The player answered on the policy window (or in the settings): held events are
    // written now when `agreed`, dropped otherwise.
    static void ConsentChanged();
    static bool Consent();
    // Waits until everything sent so far is in the file (tests, the end of a run).
    static void Flush();
    // The design event id of a message: "<version> : <message>".
    static std::string DesignId(std::string_view message);

private:
    // An advert's display time: counts from its opening event while the game is in front.
    struct DisplayTimer {
        bool started = false;
        bool paused = false;
        float seconds = 0;
    };
    static DisplayTimer rewardedTimer_, interstitialTimer_;
    Subscription focus_;
    static void Report(std::string_view message);
    static void Send(std::string_view kind, std::string_view id, std::string_view status = {});
    static std::string Chapter();
};

}  // namespace qm
