// The settings panel: first-start values, the sensitivity's range, pausing, the advert
// that follows closing it in a level only, the frame-rate cap's entry, and the vibration
// slider that leaves the interface switch alone.
#include "game/flow/FlowFixture.h"
#include "game/foundation/GameSettings.h"
#include "game/foundation/SettingsMy.h"
#include "game/hud/FPSDisplay.h"
#include "game/hud/UIDisabler.h"
#include "platform/core/FrameRate.h"
#include "platform/storage/SettingsFile.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"

namespace qm {
namespace {

using test::FlowTest;

TEST_F(FlowTest, TheFirstStartSetsTheDefaultsAndStoresThem) {
    LoadHud();
    EXPECT_EQ(PlayerPrefs::GetInt(ConstNames::SETTINGS), 1);
    EXPECT_FLOAT_EQ(settings->Sensitivity->value, 0.36f);
    EXPECT_FLOAT_EQ(settings->Brightness->value, 0.5f);
    EXPECT_EQ(settings->Music->value, 1);
    EXPECT_TRUE(SettingsMy::Sounds());
    EXPECT_TRUE(SettingsMy::Vibration());
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat(ConstNames::SENSITIVITY), 0.36f);
}

TEST_F(FlowTest, StoredSettingsComeBackAtTheNextStart) {
    PlayerPrefs::SetInt(ConstNames::SETTINGS, 1);
    PlayerPrefs::SetFloat(ConstNames::SENSITIVITY, 0.8f);
    PlayerPrefs::SetInt(ConstNames::SOUNDS, 0);
    LoadHud();
    EXPECT_FLOAT_EQ(settings->Sensitivity->value, 0.8f);
    EXPECT_FALSE(SettingsMy::Sounds());
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat(ConstNames::SENSITIVITY), 0.8f);
}

// Off by default; the null backend cannot filter, which the trace says, but the choice is kept.
TEST_F(FlowTest, TheHeadphonesSwitchIsOffAtFirstAndKeptWhenFlipped) {
    LoadHud();
    ASSERT_TRUE(settings->headphonesToggle);
    EXPECT_FALSE(settings->headphonesToggle->isOn);
    settings->ShowSettingsPanel();
    ShowPage("Audio");
    ASSERT_TRUE(test::Click(engine, settings->headphonesToggle->gameObject()));
    EXPECT_TRUE(GameSettings::Headphones());
    EXPECT_NE(SettingsFile::Text().find("headphones = on"), std::string::npos);
    EXPECT_TRUE(Traced("\"event\":\"headphones\",\"on\":true,\"applied\":false"));
}

TEST_F(FlowTest, SensitivityRunsFromTheLowLimitToFiftyFiveHundredths) {
    LoadHud();
    EXPECT_FLOAT_EQ(settings->LookSensitivity(0.05f), 0.05f);
    EXPECT_FLOAT_EQ(settings->LookSensitivity(0.09f), 0.05f);
    EXPECT_FLOAT_EQ(settings->LookSensitivity(1.0f), 0.55f);
    EXPECT_FLOAT_EQ(settings->LookSensitivity(0.5f), 0.275f);
}

TEST_F(FlowTest, OpeningInALevelPausesAndClosingShowsAnAdvert) {
    SceneController::fromGame = true;
    LoadHud();
    ASSERT_TRUE(test::Click(engine, settings->_openSettingsButton->gameObject()));
    EXPECT_TRUE(settings->SettingsPanel->ActiveSelf());
    EXPECT_EQ(Time::timeScale, 0);
    EXPECT_TRUE(settings->ToMenuButton->gameObject()->ActiveSelf());
    ASSERT_TRUE(test::Click(engine, settings->CloseSettingsButton->gameObject()));
    EXPECT_FALSE(settings->SettingsPanel->ActiveSelf());
    EXPECT_EQ(ads->Showing(), AdsManagerNew::Card::Interstitial);
    EXPECT_TRUE(Traced("ad_pause_close : lv_"));
    EXPECT_TRUE(Traced("ad_show : pause : interstitial"));
}

// Closing a shop opened from the pause panel leaves the game paused under it.
TEST_F(FlowTest, TheShopOpenedFromThePausePanelClosesIntoThePause) {
    LoadHud();
    const Ref<Button> closeTab = shop->shopButtons[3];
    ASSERT_TRUE(test::Click(engine, settings->_openSettingsButton->gameObject()));
    for (const Ref<Button>& way : {settings->addApplesButton, settings->shopButton}) {
        ASSERT_TRUE(test::Click(engine, way->gameObject())) << way->name();
        ASSERT_TRUE(shop->shopPanel->ActiveSelf()) << way->name();
        engine.StepFrames(30);
        ASSERT_TRUE(test::Click(engine, closeTab->gameObject())) << way->name();
        EXPECT_FALSE(shop->shopPanel->ActiveSelf());
        EXPECT_EQ(Time::timeScale, 0) << way->name();
        EXPECT_TRUE(settings->SettingsPanel->ActiveSelf());
    }
}

TEST_F(FlowTest, ClosingInTheMenuShowsNoAdvertAndHasNoWayToTheMenu) {
    LoadHud(true);
    EXPECT_FALSE(settings->ToMenuButton->gameObject()->ActiveSelf());
    settings->ShowSettingsPanel();
    settings->ShowSettingsPanel();
    EXPECT_EQ(Time::timeScale, 1);
    EXPECT_EQ(ads->Showing(), AdsManagerNew::Card::None);
}

// The menu's settings button says so; in a level the same button is the pause button.
TEST_F(FlowTest, TheSettingsButtonReportsWhereItWasPressed) {
    for (bool menu : {true, false}) {
        SCOPED_TRACE(menu ? "menu" : "level");
        LoadHud(menu);
        EventTrace::Capture();
        settings->_openSettingsButton->onClick.Raise();
        EXPECT_EQ(Traced("main_menu : settings"), menu);
        EXPECT_TRUE(Traced("button_click : lv_0 : pause"));
        settings->ShowSettingsPanel();
    }
}

TEST_F(FlowTest, TheEscapeKeyOpensAndClosesThePanel) {
    LoadHud();
    Input::SetKeyState(Key::Escape, true);
    engine.Step();
    Input::SetKeyState(Key::Escape, false);
    engine.StepFrames(2);
    EXPECT_TRUE(settings->SettingsPanel->ActiveSelf());
    Input::SetKeyState(Key::Escape, true);
    engine.Step();
    Input::SetKeyState(Key::Escape, false);
    engine.StepFrames(2);
    EXPECT_FALSE(settings->SettingsPanel->ActiveSelf());
}

TEST_F(FlowTest, BackToTheMenuSaysItComesFromTheGame) {
    LoadHud();
    SceneController::fromGame = false;
    settings->ShowSettingsPanel();
    ASSERT_TRUE(test::Click(engine, settings->ToMenuButton->gameObject()));
    EXPECT_TRUE(SceneController::fromGame);
    EXPECT_TRUE(Traced("\"scene_requested\",\"scene\":\"MainMenu\""));
    EXPECT_TRUE(Traced("button_click : pause : exit_main"));
}

// With the interface switch present for the whole run, vibration off must not clear the
// next level's HUD: the switch has its own key.
TEST_F(FlowTest, VibrationOffLeavesTheInterfaceSwitchAlone) {
    LoadHud();
    ASSERT_NE(UIDisabler::Instance.Get(), nullptr);
    settings->Vibration->SetValue(0);
    EXPECT_FALSE(SettingsMy::Vibration());
    EXPECT_FALSE(UIDisabler::Instance->UI_Off);
}

TEST_F(FlowTest, TheFrameRateCapEntryShowsAndChangesTheSetting) {
    GameSettings::SetFrameRateCap(false);
    LoadHud();
    settings->ShowSettingsPanel();
    ShowPage("Video");
    engine.Step();
    SceneObject* cap = engine.Find("FpsCap");
    ASSERT_NE(cap, nullptr);
    EXPECT_FALSE(cap->GetComponent<Toggle>()->isOn) << "the stored choice";
    EXPECT_EQ(FrameRate::Target(), FrameRate::kUncapped);
    ASSERT_TRUE(test::Click(engine, cap));
    EXPECT_TRUE(GameSettings::FrameRateCap());
    EXPECT_EQ(FrameRate::Target(), FPSDisplay::kTargetFrameRate);
    ASSERT_TRUE(test::Click(engine, cap));
    EXPECT_EQ(FrameRate::Target(), FrameRate::kUncapped);
}

}  // namespace
}  // namespace qm
