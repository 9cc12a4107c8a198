#include "game/services/Analitics.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <vector>

#include "game/foundation/ConstNames.h"
#include "game/foundation/SceneSingleton.h"
#include "game/services/AnalyticsSink.h"
#include "platform/core/ApplicationFocus.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/EventTrace.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/graphics/Screen.h"
#include "platform/io/SceneManager.h"
#include "platform/services/DeviceInfo.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/PlayerPrefs.h"

namespace qm {

REGISTER_COMPONENT(Analitics);

Ref<Analitics> Analitics::Instance;
DateTime Analitics::chapterStartTime{};
float Analitics::timePlayed = 0;
std::string Analitics::_rewardedAdsTimer;
std::string Analitics::_interstitialAdsTimer;
Analitics::DisplayTimer Analitics::rewardedTimer_;
Analitics::DisplayTimer Analitics::interstitialTimer_;

namespace {

AnalyticsSink& Sink() {
    static AnalyticsSink sink;
    return sink;
}

// Lines sent before the player answered on the policy window.
std::vector<std::string>& Held() {
    static std::vector<std::string> held;
    return held;
}

void AppendEscaped(std::string& out, std::string_view s) {
    for (char c : s) {
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (static_cast<unsigned char>(c) < 0x20) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", c);
                    out += buf;
                } else {
                    out += c;
                }
        }
    }
}

void WriteLine(std::string line) {
    AnalyticsSink& sink = Sink();
    const std::string path = DataFolder::FilePath(Analitics::kFileName);
    if (sink.Path() != path) sink.Open(path);
    sink.Write(std::move(line));
}

std::string Lower(std::string_view s) {
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

std::string AfterLastSlash(std::string_view s) {
    size_t slash = s.rfind('/');
    return std::string(slash == std::string_view::npos ? s : s.substr(slash + 1));
}

}  // namespace

std::string Analitics::DesignId(std::string_view message) {
    return std::string(QM_VERSION) + " : " + std::string(message);
}

std::string Analitics::Chapter() {
    return std::to_string(PlayerPrefs::GetInt(ConstNames::CURRENT_CHAPTER));
}

bool Analitics::Consent() {
    return PlayerPrefs::GetInt(ConstNames::ACCEPT_POLICY) == 2 &&
           PlayerPrefs::GetInt(ConstNames::ANALYTICS, 1) != 0;
}

void Analitics::Send(std::string_view kind, std::string_view id, std::string_view status) {
    std::string line = "{\"frame\":" + std::to_string(Time::frameCount) + ",\"kind\":\"";
    AppendEscaped(line, kind);
    line += "\",\"id\":\"";
    AppendEscaped(line, id);
    line += '"';
    if (!status.empty()) {
        line += ",\"status\":\"";
        AppendEscaped(line, status);
        line += '"';
    }
    line += '}';
    if (Consent()) {
        WriteLine(std::move(line));
    } else if (PlayerPrefs::GetInt(ConstNames::ACCEPT_POLICY) != 2 && Held().size() < kMaxHeldEvents) {
        Held().push_back(std::move(line));
    }
}

void Analitics::ConsentChanged() {
    std::vector<std::string> held = std::move(Held());
    Held().clear();
    if (!Consent()) return;
    for (std::string& line : held) WriteLine(std::move(line));
}

void Analitics::Flush() {
    Sink().Flush();
}

// --- The persistent component --------------------------------------------------------

void Analitics::Awake() {
    if (!SceneSingleton::Claim(Instance, *this, SecondCopy::RemovesItsObject)) return;
    SceneSingleton::KeepAcrossLoads(*this);
    PlayerPrefs::SetInt(ConstNames::GAME_LAUNCH, PlayerPrefs::GetInt(ConstNames::GAME_LAUNCH) + 1);
    timePlayed = 0;
    focus_ = ApplicationFocus::Changed().Subscribe([] { OnApplicationFocus(ApplicationFocus::Focused()); });
}

void Analitics::Update() {
    if (Instance.Get() != this || !ApplicationFocus::Focused()) return;
    for (DisplayTimer* t : {&rewardedTimer_, &interstitialTimer_})
        if (t->started && !t->paused) t->seconds += Time::unscaledDeltaTime;
    const float before = timePlayed;
    timePlayed += Time::unscaledDeltaTime;
    // Kept as it grows, so a run that ends without a goodbye still leaves its length.
    if (static_cast<int>(timePlayed / kSessionSaveSeconds) != static_cast<int>(before / kSessionSaveSeconds))
        PreviousGameSessionSeconds(timePlayed);
}

float Analitics::PreviousGameSessionSeconds() {
    return PlayerPrefs::GetFloat(ConstNames::PREVIOUS_GAME_SESSION_SECONDS);
}

void Analitics::PreviousGameSessionSeconds(float seconds) {
    PlayerPrefs::SetFloat(ConstNames::PREVIOUS_GAME_SESSION_SECONDS, seconds);
}

void Analitics::OnApplicationFocus(bool focused) {
    for (DisplayTimer* t : {&rewardedTimer_, &interstitialTimer_})
        if (t->started) t->paused = !focused;
    if (!focused) {
        // A run killed in the background still leaves its length.
        PreviousGameSessionSeconds(timePlayed);
        EventTrace::Emit("session", {{"state", "paused"}, {"seconds", timePlayed}});
        return;
    }
    EventTrace::Emit("session", {{"state", "resumed"}, {"seconds", timePlayed}});
    CheckInternetConnection(SceneManager::GetActiveScene().name);
}

void Analitics::Start() {
    if (Instance.Get() != this) return;
    const float previous = PreviousGameSessionSeconds();
    Log::Info("the previous run lasted " + std::to_string(static_cast<int>(previous)) + " s in front");
    EventTrace::Emit("session", {{"state", "started"}, {"seconds", previous}});
    GameLaunchEvent();
}

void Analitics::PolicyAnswerEvents() {
    for (const char* key : {ConstNames::POLICY, ConstNames::TERMS})
        if (PlayerPrefs::HasKey(key)) ButtonPolicyEvent(PlayerPrefs::GetString(key));
    ButtonPolicyEvent(PlayerPrefs::GetString(ConstNames::ACCEPT));
}

void Analitics::OnDestroy() {
    SceneSingleton::Release(Instance, *this);
}

// --- Design events -------------------------------------------------------------------

void Analitics::Report(std::string_view message) {
    const std::string id = DesignId(message);
    EventTrace::Emit("analytics", {{"kind", "design"}, {"id", id}, {"status", TraceValue()}});
    Send("design", id);
}

void Analitics::GameLaunchEvent() {
    const bool first = PlayerPrefs::GetInt(ConstNames::GAME_LAUNCH) == 1;
    Report(std::string("launch : game : ") + (first ? "first" : "all"));
    PlayerPrefs::SetInt(ConstNames::PHONE_INFO, first ? 0 : 1);
    if (PlayerPrefs::GetInt(ConstNames::PHONE_INFO) == 0) GetPhoneInfo();
}

void Analitics::GetPhoneInfo() {
    Report("statistics_phone : Model - " + DeviceInfo::DeviceModel() + " : Total RAM - " +
           std::to_string(DeviceInfo::TotalMemoryMB()) + " : Screen Resolution -  (ScreenWidth) " +
           std::to_string(Screen::Width()) + " x " + std::to_string(Screen::Height()) + " (ScreenHeight) ");
}

void Analitics::ButtonPolicyEvent(std::string_view storedText) {
    Report("button_click : policy : " + std::string(storedText));
}

void Analitics::CheckInternetConnection(std::string_view sceneName) {
    Report(std::string("InternetConnectionStatus: ") + (DeviceInfo::NetworkReachable() ? "True" : "False") +
           " Scene: " + std::string(sceneName));
}

void Analitics::ChapterStartEvent() {
    chapterStartTime = DateTime::Now();
    Report("level : lv_" + Chapter() + " : start");
}

void Analitics::ChapterEndEvent() {
    Report("level : lv_" + Chapter() + " : finish");
}

void Analitics::ShowIntersitialEvent(std::string_view place) {
    Report(std::string(place) + " : lv_" + Chapter() + " : interstitial");
}

void Analitics::ShowInterstitialExitPauseEvent() {
    Report("ad_show : pause : interstitial");
}

void Analitics::ShowRewarded() {
    Report("ad_quest_hint : lv_" + Chapter() + " : reward");
}

void Analitics::ButtonClickEvent(std::string_view value) {
    Report("button_click : lv_" + Chapter() + " : " + std::string(value));
}

void Analitics::PauseButtonEvent(std::string_view value) {
    Report("button_click : pause : " + std::string(value));
}

void Analitics::ButtonMenuEvent(std::string_view group, std::string_view value) {
    Report("button_click : " + std::string(group) + " : " + std::string(value));
}

void Analitics::BuyEvent(std::string_view item) {
    const bool inMenu = SceneManager::GetActiveScene().name == ConstNames::MENU_SCENE;
    Report(std::string(inMenu ? "buy_offer : main_menu : " : "buy_offer : game : ") +
           Lower(AfterLastSlash(item)));
}

void Analitics::AddAppleForRewarded(int amount) {
    Report("ad_apple_get : lv_" + Chapter() + " : reward: " + std::to_string(amount));
}

void Analitics::PlayerReborn() {
    Report("Reborned  : lv_" + Chapter());
}

void Analitics::ShowCinimaticEvent() {
    Report("show_cinematic : lv_" + Chapter() + " : backrooms");
}

void Analitics::OpenLockEvent(std::string_view lockDescription) {
    Report("Open lock: " + std::string(lockDescription));
}

void Analitics::PickUpKey(std::string_view itemName) {
    Report("Picked up key: " + std::string(itemName));
}

void Analitics::PickItemEvent(std::string_view item) {
    Report("Pick  : lv_" + Chapter() + std::string(item));
}

void Analitics::OpenGatesEvent() {
    Report("open_gate : lv_" + Chapter());
}

void Analitics::InYardEvent(bool in) {
    Report("InYard  : lv_" + Chapter() + (in ? " in" : " out"));
}

void Analitics::AppleEvent(bool pick) {
    Report("apple : lv_" + Chapter() + " : " + (pick ? "pick" : "drop"));
}

void Analitics::EnemyActionEvent(std::string_view who) {
    Report("enemy_action : lv_" + Chapter() + " : " + std::string(who));
}

void Analitics::EnemyEffectEvent(std::string_view who) {
    Report("enemy_effect : lv_" + Chapter() + " : " + std::string(who));
}

void Analitics::EffectHitEvent(std::string_view target) {
    Report("effect_hit : lv_" + Chapter() + " : " + std::string(target));
}

void Analitics::EffectSHKEvent(std::string_view target) {
    Report("effect_shk : lv_" + Chapter() + " : " + std::string(target));
}

void Analitics::EffectFRZEvent(std::string_view target) {
    Report("effect_frz : lv_" + Chapter() + " : " + std::string(target));
}

void Analitics::TrapEvent(std::string_view action) {
    Report(std::string(action) + " : lv_" + Chapter());
}

void Analitics::RewardedAdLoadedEvent() {
    Report("ad_loaded : global : reward");
    AdEvent("loaded", "rewarded");
}

void Analitics::InterAdLoadedEvent() {
    Report("ad_loaded : global : interstitial");
    AdEvent("loaded", "interstitial");
}

void Analitics::RewardedAdFailedToLoadEvent(std::string_view message) {
    Report("ad_failed : global : reward. Error: " + std::string(message));
    AdEvent("failed", "rewarded");
}

void Analitics::InterAdFailedToLoadEvent(std::string_view message) {
    Report("ad_failed : global : interstitial. Error: " + std::string(message));
    AdEvent("failed", "interstitial");
}

void Analitics::RewardedAdOpeningEvent() {
    _rewardedAdsTimer.clear();
    rewardedTimer_ = {true, !ApplicationFocus::Focused(), 0};
    Report("ad_opening : global : reward");
}

void Analitics::InterAdOpeningEvent() {
    _interstitialAdsTimer.clear();
    interstitialTimer_ = {true, !ApplicationFocus::Focused(), 0};
    Report("ad_opening : global : interstitial");
}

void Analitics::RewardedAdStartedEvent() {
    Report("ad_started : global : reward");
}

void Analitics::RewardedAdClosedEvent() {
    Report("ad_closed : global : reward");
    AdEvent("show", "rewarded", rewardedTimer_.seconds);
    rewardedTimer_ = {};
}

float Analitics::RewardedAdDisplaySeconds() {
    return rewardedTimer_.seconds;
}

float Analitics::InterstitialAdDisplaySeconds() {
    return interstitialTimer_.seconds;
}

void Analitics::RewardedAdRewardedEvent(int amount, std::string_view type) {
    Report("ad_rewarded : global : reward. Reward received with amount: " + std::to_string(amount) +
           " and type: " + std::string(type));
    AdEvent("reward", "rewarded");
}

// --- Progression and advert events ----------------------------------------------------

void Analitics::StartQuestEvent(int quest) {
    const std::string id = "started quest: " + std::to_string(quest);
    EventTrace::Emit("analytics", {{"kind", "progression"}, {"id", id}, {"status", "start"}});
    Send("progression", id, "start");
}

void Analitics::FinishQuestEvent(int quest) {
    const std::string id = "finished quest: " + std::to_string(quest);
    EventTrace::Emit("analytics", {{"kind", "progression"}, {"id", id}, {"status", "complete"}});
    Send("progression", id, "complete");
}

void Analitics::AdEvent(std::string_view action, std::string_view kind, float seconds) {
    // The local advert service stands in for the network the vendor's event would name.
    std::string id = std::string(action) + " : " + std::string(kind) + " : local";
    if (seconds > 0) {
        char buf[32];
        std::snprintf(buf, sizeof buf, " : %.1f s", seconds);
        id += buf;
    }
    EventTrace::Emit("analytics", {{"kind", "ad"}, {"id", id}, {"status", TraceValue()}});
    Send("ad", id);
}

}  // namespace qm
