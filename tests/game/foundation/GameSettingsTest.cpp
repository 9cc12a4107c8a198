// The desktop settings across a restart: a rebinding is kept in the settings file and is
// the only key for its action at the next start; a conflict changes nothing; a hand edit
// with a bad line keeps the rest.
#include <gtest/gtest.h>

#include <fstream>

#include "game/foundation/GameSettings.h"
#include "platform/core/Engine.h"
#include "platform/core/EngineSystems.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/input/KeyBindings.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/SettingsFile.h"
#include "support/TempDir.h"

namespace qm {
namespace {

class GameSettingsTest : public ::testing::Test {
protected:
    void SetUp() override { Start(); }
    void TearDown() override {
        SettingsFile::Close();
        KeyBindings::ResetToDefaults();
        Input::Reset();
        Input::keyboardAlwaysRuns = false;
    }
    // A start of the game as the app makes it: fresh input, the file read and applied.
    void Start() {
        SettingsFile::Close();
        KeyBindings::ResetToDefaults();
        Input::keyboardAlwaysRuns = false;
        engine = std::make_unique<Engine>();
        InstallEngineSystems(*engine);
        ASSERT_TRUE(SettingsFile::Open(path));
        GameSettings::Apply();
    }
    bool Tap(Key k, std::string_view button) {
        Input::SetKeyState(k, true);
        engine->Step();
        const bool down = Input::GetButtonDown(button);
        Input::SetKeyState(k, false);
        engine->Step();
        return down;
    }
    test::TempDir dir;
    std::string path = dir.File("settings.ini");
    std::unique_ptr<Engine> engine;
};

TEST_F(GameSettingsTest, ARebindingSurvivesARestartAndTheOldKeyNoLongerWorks) {
    ASSERT_TRUE(GameSettings::BindKey(Action::Jump, 0, Key::J).bound);
    ASSERT_TRUE(GameSettings::BindPad(Action::Jump, PadButton::DpadUp).bound);
    const auto refused = GameSettings::BindKey(Action::Take, 0, Key::J);
    EXPECT_FALSE(refused.bound);
    EXPECT_EQ(refused.holder, Action::Jump);
    Start();
    EXPECT_TRUE(Tap(Key::J, "Jump"));
    EXPECT_FALSE(Tap(Key::Space, "Jump"));
    EXPECT_TRUE(Tap(Key::E, "Take")) << "the refused rebinding was not stored";
    EXPECT_EQ(KeyBindings::PadOf(Action::Jump), PadButton::DpadUp);

    GameSettings::ResetBindings();
    Start();
    EXPECT_TRUE(Tap(Key::Space, "Jump"));
    EXPECT_FALSE(Tap(Key::J, "Jump"));
    EXPECT_EQ(KeyBindings::PadOf(Action::Jump), PadButton::A);
}

TEST_F(GameSettingsTest, AHandEditWithABadLineKeepsTheRest) {
    SettingsFile::Close();
    std::ofstream(path) << "# edited by hand\n"
                           "[keys]\n"
                           "jump = J\n"
                           "take = Space\n"  // swapped with jump's old key: both kept
                           "crouch == \n"
                           "fire = X, Banana\n"
                           "run = W\n"  // MoveForward keeps W
                           "[general]\n"
                           "captions = on\n"
                           "wobbly line\n"
                           "[controls]\n"
                           "always_run = on\n";
    Log::ClearRecent();
    Start();
    EXPECT_TRUE(Tap(Key::J, "Jump"));
    EXPECT_TRUE(Tap(Key::Space, "Take"));
    EXPECT_EQ(GameSettings::Captions(), CaptionMode::On);
    EXPECT_TRUE(Input::keyboardAlwaysRuns);
    EXPECT_EQ(KeyBindings::KeysText(Action::Fire), "X");
    EXPECT_EQ(KeyBindings::KeysText(Action::Run), "LeftShift") << "a key in use leaves the default";
    EXPECT_TRUE(Log::RecentContains(path + ":10: 'wobbly line' is not 'key = value'"));
    EXPECT_TRUE(Log::RecentContains("'Banana'"));
    EXPECT_TRUE(Log::RecentContains("W already does MoveForward"));
    // A later change keeps the player's lines.
    GameSettings::SetCaptions(CaptionMode::Off);
    const std::string text = DataFolder::Read(path).value_or("");
    EXPECT_NE(text.find("# edited by hand\n"), std::string::npos);
    EXPECT_NE(text.find("captions = off\nwobbly line\n"), std::string::npos) << text;
}

TEST_F(GameSettingsTest, DefaultsAndOutOfRangeValues) {
    EXPECT_EQ(GameSettings::Captions(), CaptionMode::Auto);
    EXPECT_TRUE(GameSettings::FrameRateCap());
    EXPECT_FALSE(GameSettings::Headphones());
    EXPECT_EQ(GameSettings::Window(), WindowMode::Windowed);
    EXPECT_EQ(GameSettings::TextSize(), 100);
    SettingsFile::Set("general", "captions", "sometimes");
    SettingsFile::Set("general", "text_size", "110");
    SettingsFile::Set("video", "window_mode", "borderless");
    EXPECT_EQ(GameSettings::Captions(), CaptionMode::Auto);
    EXPECT_EQ(GameSettings::TextSize(), 100);
    EXPECT_EQ(GameSettings::Window(), WindowMode::Borderless);
    GameSettings::SetMouseSpeed(200);
    GameSettings::SetInvertLook(true);
    Start();
    EXPECT_FLOAT_EQ(Input::mouseLookScale, 0.2f);
    EXPECT_TRUE(Input::invertLook);
    GameSettings::SetMouseSpeed(100);
    GameSettings::SetInvertLook(false);
}

}  // namespace
}  // namespace qm
