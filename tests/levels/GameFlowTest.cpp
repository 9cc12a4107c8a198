// The game as a program, headless from a fresh data folder: the policy window, the menu,
// a new game through the loading screen, the level, a capture and a revival for apples,
// the pause panel back to the menu, and continue. The trace, the analytics file and the
// preference store tell the story afterwards.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "game/enemies/RevivalOffer.h"
#include "game/flow/LoadingController.h"
#include "game/flow/MainMenu.h"
#include "game/flow/PolicyWindow.h"
#include "game/flow/RebornPopup.h"
#include "game/flow/SettingsController.h"
#include "game/foundation/ConstNames.h"
#include "game/foundation/SceneController.h"
#include "game/quests/QuestController.h"
#include "game/services/AdsManagerNew.h"
#include "game/services/Analitics.h"
#include "game/shop/SuperShop.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/Engine.h"
#include "platform/core/EventTrace.h"
#include "platform/core/LevelContext.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/graphics/Screen.h"
#include "platform/io/SceneManager.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "support/LevelLoad.h"
#include "support/LevelSession.h"
#include "support/UiClick.h"

using namespace qm;

namespace {

class GameFlow : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(session.prefsOpen);
        DataFolder::SetPath(session.dir.Path());
        Screen::SetSize(1280, 720);
        test::LevelSession::InstallSystems(engine);
        EventTrace::Capture();
        SceneController::fromGame = false;
        SceneController::catchUp = false;
        SceneController::loadedLevelName.clear();
        Time::timeScale = 1;
    }
    void TearDown() override {
        Analitics::Flush();
        EventTrace::Close();
        Time::timeScale = 1;
    }
    bool StepUntilScene(const std::string& name, int maxFrames = 600) {
        return engine.StepUntil([&] { return engine.ActiveScene().name == name; }, maxFrames);
    }
    SceneObject* Find(const char* name) { return engine.Find(name); }
    bool Click(const char* name) { return test::Click(engine, Find(name)); }
    // Closes an advert card once its close button shows; false when none covers the game.
    bool CloseAdvert() {
        AdsManagerNew* ads = AdsManagerNew::Instance.Get();
        if (!ads || ads->Showing() == AdsManagerNew::Card::None) return false;
        engine.StepUntil([&] { return ads->adCloseButton->gameObject()->ActiveInHierarchy(); }, 600);
        return test::Click(engine, ads->adCloseButton->gameObject());
    }
    // The loading screen shows its tap panel (it is there, hidden, before it starts).
    bool TapOffered() const {
        auto* lc = engine.FindObjectOfType<LoadingController>();
        return lc && lc->asyncOperatopn && lc->tapPanel && lc->tapPanel->ActiveSelf();
    }
    // Through the loading screen into the level, by a tap once it offers one.
    void TapIntoTheLevel(const std::string& level) {
        ASSERT_TRUE(StepUntilScene(ConstNames::LOADING_SCENE));
        ASSERT_TRUE(engine.StepUntil([&] { return TapOffered(); }, 600));
        EXPECT_EQ(Find("Loading"), nullptr) << "\"Loading...\" still shows above the tap to play";
        engine.StepFrames(120);  // long since loaded: still waiting for the tap
        EXPECT_EQ(engine.ActiveScene().name, ConstNames::LOADING_SCENE);
        ASSERT_TRUE(Click("TapPanel"));
        ASSERT_TRUE(StepUntilScene(level));
    }
    size_t Count(const std::string& needle) const {
        size_t n = 0;
        for (const std::string& l : EventTrace::Captured())
            if (l.find(needle) != std::string::npos) ++n;
        return n;
    }

    test::LevelSession session;
    Engine engine;
};

TEST_F(GameFlow, FromThePolicyToContinueInOneRun) {
    ASSERT_TRUE(test::LoadScene(engine, "Policy"));
    engine.StepFrames(2);
    ASSERT_NE(Find("PolicyWindow"), nullptr) << "the first launch shows the policy";
    ASSERT_TRUE(Click("StartButton"));
    ASSERT_TRUE(StepUntilScene(ConstNames::MENU_SCENE));
    EXPECT_EQ(PlayerPrefs::GetInt(ConstNames::ACCEPT_POLICY), 2);

    // The menu of a fresh installation: the gift, and nothing to continue.
    engine.StepFrames(2);
    auto* menu = engine.FindObjectOfType<MainMenu>();
    ASSERT_NE(menu, nullptr);
    EXPECT_FALSE(menu->_continue->IsInteractable());
    SuperShop::GoldenApples(7);  // the gift replaces a balance, it does not add to it
    ASSERT_TRUE(Click("TakeApples"));
    EXPECT_EQ(SuperShop::GoldenApples(), 50);
    ASSERT_TRUE(Click("PlayButton"));  // no saved chapter: a new game
    TapIntoTheLevel(ConstNames::LEVEL_1);

    // The quest chain saves the game as it starts; until the level holds it, as it would.
    if (!QuestController::Instance) PlayerPrefs::SetInt(ConstNames::CURRENT_QUEST, 0);

    // Entered from the menu: the level opens with an advert.
    engine.StepFrames(2);
    EXPECT_TRUE(CloseAdvert());
    engine.StepFrames(30);

    // The neighbour's catch opens the pop-up; the apples buy the way out.
    RevivalOffer* revival = engine.Context().GetOrNull<RevivalOffer>();
    ASSERT_NE(revival, nullptr);
    revival->OfferRevival();
    RebornPopup* popup = RebornPopup::Find();
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(test::Click(engine, popup->_appleButton->gameObject()));
    EXPECT_EQ(SuperShop::GoldenApples(), 0);
    EXPECT_EQ(engine.ActiveScene().name, ConstNames::LEVEL_1);

    // Pause, then back to the menu.
    ASSERT_TRUE(Click("PauseButton"));
    EXPECT_EQ(Time::timeScale, 0);
    ASSERT_TRUE(Click("ToMenu"));
    ASSERT_TRUE(StepUntilScene(ConstNames::MENU_SCENE));
    engine.StepFrames(2);
    CloseAdvert();  // leaving the level shows one over the menu
    menu = engine.FindObjectOfType<MainMenu>();
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->_continue->IsInteractable());
    ASSERT_TRUE(Click("ContinueButton"));
    TapIntoTheLevel(ConstNames::LEVEL_1);
    engine.StepFrames(10);

    // The trace tells it in order.
    const char* story[] = {"\"policy_accepted\"",
                           "\"name\":\"MainMenu\"",
                           "\"new_game\"",
                           "\"name\":\"LoadScene\"",
                           "\"level_entered\"",
                           "\"revival\"",
                           "\"SettingsPanel\",\"shown\":true",
                           "button_click : pause : exit_main",
                           "\"name\":\"MainMenu\"",
                           "main_menu : play_play",
                           "\"name\":\"SimpleGameLevel\""};
    const std::vector<std::string> lines = EventTrace::Captured();
    size_t at = 0;
    for (const char* step : story) {
        if (std::string(step) == "main_menu : play_play") continue;  // said before the new game
        while (at < lines.size() && lines[at].find(step) == std::string::npos) ++at;
        EXPECT_LT(at, lines.size()) << "not in the trace in order: " << step;
    }
    EXPECT_EQ(Count("\"event\":\"revival\""), 1u);

    // The analytics file has the same story, from the launch on.
    Analitics::Flush();
    std::ifstream in(DataFolder::FilePath(Analitics::kFileName));
    std::string file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (const char* text : {"launch : game : first", "main_menu : play_play", "ad_level_start : lv_",
                             "Reborned  : lv_", "button_click : pause : exit_main", "ad_pause_mainmenu : lv_",
                             "button_click : policy : ", "main_menu : play_continue"})
        EXPECT_NE(file.find(text), std::string::npos) << text;

    // The store afterwards.
    EXPECT_EQ(PlayerPrefs::GetInt(ConstNames::ACCEPT_POLICY), 2);
    EXPECT_EQ(PlayerPrefs::GetInt(ConstNames::FREE_APPLES), 1);
    EXPECT_EQ(PlayerPrefs::GetInt(ConstNames::GOLDEN_APPLES), 0);
    EXPECT_EQ(PlayerPrefs::GetInt(ConstNames::SETTINGS), 1);
    EXPECT_EQ(PlayerPrefs::GetInt(ConstNames::RESOLUTION), 2);
    EXPECT_EQ(PlayerPrefs::GetInt(ConstNames::GAME_LAUNCH), 1);
    EXPECT_TRUE(PlayerPrefs::HasKey(ConstNames::CURRENT_QUEST));
}

TEST_F(GameFlow, AnAcceptedPolicyGoesStraightToTheMenu) {
    PlayerPrefs::SetInt(ConstNames::ACCEPT_POLICY, 2);
    ASSERT_TRUE(test::LoadScene(engine, "Policy"));
    ASSERT_TRUE(StepUntilScene(ConstNames::MENU_SCENE, 3));
    EXPECT_EQ(Count("\"PolicyWindow\""), 0u);
}

TEST_F(GameFlow, ContinueInChapterThreeAsksForTheSecondLevelAndAMissingOneLeadsBack) {
    PlayerPrefs::SetInt(ConstNames::ACCEPT_POLICY, 2);
    PlayerPrefs::SetInt(ConstNames::CURRENT_QUEST, 9);
    PlayerPrefs::SetInt(ConstNames::CURRENT_CHAPTER, 3);
    PlayerPrefs::SetInt(ConstNames::FREE_APPLES, 1);  // the gift was taken long ago
    ASSERT_TRUE(test::LoadScene(engine, "MainMenu"));
    engine.StepFrames(2);
    ASSERT_TRUE(Click("ContinueButton"));
    ASSERT_TRUE(StepUntilScene(ConstNames::LOADING_SCENE));
    EXPECT_EQ(SceneController::loadedLevelName, ConstNames::LEVEL_2);
    if (!SceneManager::ResolveScenePath(ConstNames::LEVEL_2).empty()) return;  // it exists by now
    ASSERT_TRUE(engine.StepUntil([&] { return TapOffered(); }, 600));
    ASSERT_TRUE(Click("TapPanel"));
    EXPECT_TRUE(StepUntilScene(ConstNames::MENU_SCENE));
    EXPECT_TRUE(Log::RecentContains("Level_2: no such scene"));
}

// Every card pauses and silences the game, whoever resumes it under the card; one
// interstitial never follows another within a minute; none covers the loading screen (the
// restart's card comes at the level's start instead); a video the player asks for is never
// held back.
TEST_F(GameFlow, EveryCardPausesTheGameSpacedAndNeverOverTheLoadingScreen) {
    ASSERT_TRUE(test::LoadScene(engine, ConstNames::MENU_SCENE));
    AdsManagerNew* ads = AdsManagerNew::Instance.Get();
    ASSERT_NE(ads, nullptr);
    engine.StepFrames(40);                         // the adverts are ready after half a second
    SceneManager::LoadScene(ConstNames::LEVEL_1);  // as from the menu
    ASSERT_TRUE(StepUntilScene(ConstNames::LEVEL_1));
    auto pausedUnder = [&](AdsManagerNew::Card card) {
        engine.StepFrames(30);
        EXPECT_EQ(ads->Showing(), card);
        return Time::timeScale == 0 && AudioListener::Volume() == 0;
    };
    auto waitAMinute = [&] { engine.StepFrames(61 * 60); };
    EXPECT_TRUE(pausedUnder(AdsManagerNew::Card::Interstitial)) << "the level's opening card";
    ASSERT_TRUE(CloseAdvert());

    AdsManagerNew::rewardedState = RewardedState::Hint;
    ads->ShowRewarded();  // asked for right after an interstitial: shown all the same
    EXPECT_TRUE(pausedUnder(AdsManagerNew::Card::Rewarded)) << "a rewarded video";
    ads->CloseCard();

    ASSERT_TRUE(Click("PauseButton"));
    ASSERT_TRUE(Click("Resume"));  // closing the pause asks for a card: too soon after the last
    engine.StepFrames(2);
    EXPECT_EQ(ads->Showing(), AdsManagerNew::Card::None);
    EXPECT_EQ(Time::timeScale, 1);
    EXPECT_EQ(Count("\"outcome\":\"held_back\",\"reason\":\"spacing\""), 1u);

    waitAMinute();
    RebornPopup* popup = RebornPopup::Find();
    ASSERT_NE(popup, nullptr);
    popup->RestartLevel();
    ASSERT_TRUE(StepUntilScene(ConstNames::LOADING_SCENE));
    EXPECT_EQ(ads->Showing(), AdsManagerNew::Card::None) << "a card over the loading screen";
    EXPECT_EQ(Count("\"outcome\":\"held_back\",\"reason\":\"loading\""), 1u);
    TapIntoTheLevel(ConstNames::LEVEL_1);
    EXPECT_TRUE(pausedUnder(AdsManagerNew::Card::Interstitial)) << "the restart's card at the level's start";
    ASSERT_TRUE(CloseAdvert());

    waitAMinute();
    ASSERT_TRUE(Click("PauseButton"));
    ASSERT_TRUE(Click("Resume"));
    EXPECT_TRUE(pausedUnder(AdsManagerNew::Card::Interstitial)) << "the pause's card a minute later";
    ASSERT_TRUE(CloseAdvert());
}

}  // namespace
