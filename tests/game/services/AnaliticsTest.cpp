// The analytics events under their fixed texts, held back until the player agrees, and
// the local file that stands in for the vendor.
#include <functional>

#include "game/services/AnalyticsSink.h"
#include "game/services/ServicesFixture.h"
#include "platform/core/ApplicationFocus.h"

namespace qm {
namespace {

using test::ServicesTest;

const std::string V = std::string(QM_VERSION) + " : ";

TEST_F(ServicesTest, EveryEventCarriesItsFixedText) {
    PlayerPrefs::SetInt(ConstNames::CURRENT_CHAPTER, 2);
    struct Case {
        std::function<void()> send;
        std::string id;
    };
    const Case cases[] = {
        {[] { Analitics::ChapterStartEvent(); }, V + "level : lv_2 : start"},
        {[] { Analitics::ChapterEndEvent(); }, V + "level : lv_2 : finish"},
        {[] { Analitics::ShowIntersitialEvent("ad_pause_close"); },
         V + "ad_pause_close : lv_2 : interstitial"},
        {[] { Analitics::ShowInterstitialExitPauseEvent(); }, V + "ad_show : pause : interstitial"},
        {[] { Analitics::ShowRewarded(); }, V + "ad_quest_hint : lv_2 : reward"},
        {[] { Analitics::ButtonClickEvent("Reward_Skip"); }, V + "button_click : lv_2 : Reward_Skip"},
        {[] { Analitics::PauseButtonEvent("exit_main"); }, V + "button_click : pause : exit_main"},
        {[] { Analitics::ButtonMenuEvent("main_menu", "play_play"); },
         V + "button_click : main_menu : play_play"},
        {[] { Analitics::BuyEvent("InventoryItems/IceTrap"); }, V + "buy_offer : game : icetrap"},
        {[] { Analitics::BuyEvent("BuyNoAdsForDay for: 500 golden apples"); },
         V + "buy_offer : game : buynoadsforday for: 500 golden apples"},
        {[] { Analitics::AddAppleForRewarded(25); }, V + "ad_apple_get : lv_2 : reward: 25"},
        {[] { Analitics::PlayerReborn(); }, V + "Reborned  : lv_2"},
        {[] { Analitics::ShowCinimaticEvent(); }, V + "show_cinematic : lv_2 : backrooms"},
        {[] { Analitics::OpenLockEvent("gold padlock"); }, V + "Open lock: gold padlock"},
        {[] { Analitics::PickUpKey("Key Gate"); }, V + "Picked up key: Key Gate"},
        {[] { Analitics::PickItemEvent("smartphone"); }, V + "Pick  : lv_2smartphone"},
        {[] { Analitics::OpenGatesEvent(); }, V + "open_gate : lv_2"},
        {[] { Analitics::InYardEvent(false); }, V + "InYard  : lv_2 out"},
        {[] { Analitics::AppleEvent(true); }, V + "apple : lv_2 : pick"},
        {[] { Analitics::EnemyActionEvent("neighbor"); }, V + "enemy_action : lv_2 : neighbor"},
        {[] { Analitics::EnemyEffectEvent("policeman"); }, V + "enemy_effect : lv_2 : policeman"},
        {[] { Analitics::EffectHitEvent("glass"); }, V + "effect_hit : lv_2 : glass"},
        {[] { Analitics::EffectSHKEvent("drone_snd"); }, V + "effect_shk : lv_2 : drone_snd"},
        {[] { Analitics::EffectFRZEvent("player"); }, V + "effect_frz : lv_2 : player"},
        {[] { Analitics::TrapEvent("trap_detect"); }, V + "trap_detect : lv_2"},
        {[] { Analitics::RewardedAdFailedToLoadEvent("no fill"); },
         V + "ad_failed : global : reward. Error: no fill"},
        {[] { Analitics::RewardedAdRewardedEvent(1, "reward"); },
         V + "ad_rewarded : global : reward. Reward received with amount: 1 and type: reward"},
        {[] { Analitics::StartQuestEvent(4); }, "started quest: 4"},
        {[] { Analitics::FinishQuestEvent(4); }, "finished quest: 4"},
    };
    for (const Case& c : cases) {
        EventTrace::Capture();
        c.send();
        EXPECT_TRUE(Contains(Traced("analytics"), "\"id\":\"" + c.id + "\"")) << c.id;
    }
}

TEST_F(ServicesTest, EventsWaitForThePolicyAndAreWrittenOnceAccepted) {
    Analitics::ButtonMenuEvent("main_menu", "settings");
    EXPECT_TRUE(FileLines().empty());
    PlayerPrefs::SetInt(ConstNames::ACCEPT_POLICY, 2);
    Analitics::ConsentChanged();
    Analitics::ButtonMenuEvent("main_menu", "store");
    std::vector<std::string> lines = FileLines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("main_menu : settings"), std::string::npos);
    EXPECT_NE(lines[1].find("main_menu : store"), std::string::npos);
    EXPECT_EQ(lines[1].rfind("{\"frame\":", 0), 0u);
}

TEST_F(ServicesTest, SwitchedOffInTheSettingsNothingMoreIsWritten) {
    PlayerPrefs::SetInt(ConstNames::ACCEPT_POLICY, 2);
    PlayerPrefs::SetInt(ConstNames::ANALYTICS, 0);
    Analitics::ButtonMenuEvent("main_menu", "settings");
    EXPECT_TRUE(FileLines().empty());
    EXPECT_EQ(Traced("analytics").size(), 1u);  // the trace still tells the story
}

TEST_F(ServicesTest, TheFirstLaunchSendsTheLaunchAndDeviceEventsOnce) {
    BuildServices();
    EXPECT_EQ(PlayerPrefs::GetInt(ConstNames::GAME_LAUNCH), 1);
    std::vector<std::string> a = Traced("analytics");
    EXPECT_FALSE(Contains(a, "button_click : policy : ")) << "the player has not answered yet";
    EXPECT_TRUE(Contains(a, "launch : game : first"));
    EXPECT_TRUE(Contains(a, "statistics_phone : Model - "));
    EXPECT_EQ(PlayerPrefs::GetInt(ConstNames::PHONE_INFO), 0);
}

// The run's length counts only while the game is in front; going to the background keeps
// it, coming back reports the network's state.
TEST_F(ServicesTest, TheSessionTimerStopsInTheBackgroundAndTheReturnReportsTheNetwork) {
    PlayerPrefs::SetFloat(ConstNames::PREVIOUS_GAME_SESSION_SECONDS, 42);
    BuildServices();  // 40 frames
    EXPECT_TRUE(Contains(Traced("session"), "\"state\":\"started\",\"seconds\":42"));
    engine.StepFrames(20);
    EXPECT_NEAR(Analitics::timePlayed, 1.0f, 0.02f);
    Analitics::RewardedAdOpeningEvent();  // an advert's display time pauses the same way
    engine.StepFrames(30);

    ApplicationFocus::Set(false);
    EXPECT_FLOAT_EQ(Analitics::PreviousGameSessionSeconds(), Analitics::timePlayed);
    engine.StepFrames(120);
    EXPECT_NEAR(Analitics::timePlayed, 1.5f, 0.02f) << "the timer stands still in the background";
    EXPECT_NEAR(Analitics::RewardedAdDisplaySeconds(), 0.5f, 0.02f);
    EXPECT_FALSE(Contains(Traced("analytics"), "InternetConnectionStatus: "));

    ApplicationFocus::Set(true);
    EXPECT_TRUE(Contains(Traced("analytics"), "InternetConnectionStatus: "));
    engine.StepFrames(30);
    Analitics::RewardedAdClosedEvent();
    EXPECT_TRUE(Contains(Traced("analytics"), "show : rewarded : local : 1.0 s"));
    engine.StepFrames(60 * 9);
    EXPECT_NEAR(Analitics::timePlayed, 11.0f, 0.1f);
    EXPECT_NEAR(Analitics::PreviousGameSessionSeconds(), 10.0f, 0.1f) << "kept every 10 s";
}

// Sent when the player accepts: the links he opened, then the accept box (empty unticked).
TEST_F(ServicesTest, ThePolicyEventsCarryThePlayersChoices) {
    struct Case {
        const char *policy, *terms, *accept;
        std::vector<std::string> ids;
    } cases[] = {
        {"pp", nullptr, "accept", {"button_click : policy : pp", "button_click : policy : accept"}},
        {"pp",
         "tou",
         "accept",
         {"button_click : policy : pp", "button_click : policy : tou", "button_click : policy : accept"}},
        {nullptr, nullptr, nullptr, {"button_click : policy : \""}},
    };
    for (const Case& c : cases) {
        PlayerPrefs::DeleteAll();
        if (c.policy) PlayerPrefs::SetString(ConstNames::POLICY, c.policy);
        if (c.terms) PlayerPrefs::SetString(ConstNames::TERMS, c.terms);
        if (c.accept) PlayerPrefs::SetString(ConstNames::ACCEPT, c.accept);
        EventTrace::Capture();
        Analitics::PolicyAnswerEvents();
        const std::vector<std::string> a = Traced("analytics");
        ASSERT_EQ(a.size(), c.ids.size());
        for (size_t i = 0; i < a.size(); ++i) EXPECT_NE(a[i].find(c.ids[i]), std::string::npos) << a[i];
    }
}

TEST(AnalyticsSinkTest, APassedSizeRotatesTheFile) {
    test::TempDir dir;
    AnalyticsSink sink;
    sink.Open(dir.File("a.jsonl"), 40);
    for (int i = 0; i < 5; ++i) sink.Write("{\"n\":" + std::to_string(i) + ",\"pad\":\"xxxxxxxx\"}");
    sink.Flush();
    EXPECT_TRUE(DataFolder::Exists(dir.File("a.jsonl.1")));
    std::optional<std::string> last = DataFolder::Read(dir.File("a.jsonl"));
    ASSERT_TRUE(last);
    EXPECT_NE(last->find("\"n\":4"), std::string::npos);
    EXPECT_LE(last->size(), 40u);
}

}  // namespace
}  // namespace qm
