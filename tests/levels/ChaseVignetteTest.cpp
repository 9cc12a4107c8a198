// The chase as the player feels it: the neighbour comes out after the running player, the
// HUD's vignette darkens the screen and the pursuit music replaces the day's; once he has
// caught him and the chase is over, both go back. The window case keeps a picture of the
// chase for a person to look at (chase-vignette.png beside the test binary).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/enemies/EnemyController.h"
#include "game/enemies/VignetteController.h"
#include "game/foundation/AudioController.h"
#include "game/foundation/ConstNames.h"
#include "game/foundation/SettingsMy.h"
#include "game/hud/UIElementsController.h"
#include "game/player/PlayerController.h"
#include "game/quests/QuestController.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/EventTrace.h"
#include "platform/core/Node.h"
#include "platform/core/SceneObject.h"
#include "platform/input/Input.h"
#include "platform/render/Renderer.h"
#include "platform/storage/PlayerPrefs.h"
#include "support/LevelLoad.h"
#include "support/LevelSession.h"
#include "support/TestWindow.h"

using namespace qm;

namespace {

std::vector<std::string> MusicEvents() {
    std::vector<std::string> out;
    for (const std::string& l : EventTrace::Captured())
        if (l.find("\"event\":\"music\"") != std::string::npos) out.push_back(l);
    return out;
}

std::string ClipOf(AudioSource* s) {
    return s && s->Clip() ? s->Clip()->Name() : "(none)";
}

// Quest 3 of a continued game: through the open gate onto the yard, running, until he chases.
bool RunIntoTheChase(Engine& engine, bool pictures, bool musicOn = true) {
    if (pictures) test::LevelSession::InstallSystemsForPictures(engine);
    if (!test::LoadSavedGame(engine, ConstNames::LEVEL_1, {1, 3, false})) return false;
    EventTrace::Capture();
    engine.StepFrames(2);
    SettingsMy::Music(musicOn);
    test::OpenTheYardGate(engine);
    Node* player = PlayerController::_playerTransform.Get();
    Input::SetScriptedAxis("Vertical", 0.5f);
    engine.StepUntil([&] { return player->Position().z > -4; }, 60 * 20);
    Input::SetScriptedAxis("Vertical", 1);
    const bool chased = engine.StepUntil([&] { return VignetteController::AnyoneChasing(); }, 60 * 20);
    Input::SetScriptedAxis("Vertical", 0);
    engine.StepFrames(2);
    return chased;
}

TEST(ChaseVignette, TheVignetteAndThePursuitMusicLastAsLongAsTheChase) {
    test::LevelSession session;
    ASSERT_TRUE(session.prefsOpen);
    Engine engine;
    ASSERT_TRUE(RunIntoTheChase(engine, false));
    UIElementsController* hud = UIElementsController::Instance.Get();
    ASSERT_TRUE(hud && hud->vignette);
    AudioSource* music = AudioController::Instance->mainSource.Get();
    EXPECT_TRUE(hud->vignette->ActiveSelf()) << "shown while he chases";
    EXPECT_NE(ClipOf(music).find("Chase"), std::string::npos) << ClipOf(music);
    EXPECT_TRUE(music->IsPlaying());
    std::vector<std::string> events = MusicEvents();
    ASSERT_FALSE(events.empty());
    EXPECT_NE(events.back().find("\"state\":\"Pursuit\",\"playing\":true"), std::string::npos)
        << events.back();

    // He catches him; the chase is over and the day's music comes back.
    ASSERT_TRUE(engine.StepUntil([&] { return !VignetteController::AnyoneChasing(); }, 60 * 20));
    engine.StepFrames(2);
    EXPECT_FALSE(hud->vignette->ActiveSelf());
    EXPECT_NE(ClipOf(music).find("Day"), std::string::npos) << ClipOf(music);
    events = MusicEvents();
    EXPECT_NE(events.back().find("\"state\":\"Pursuit\",\"playing\":false"), std::string::npos)
        << events.back();
    EventTrace::Close();
}

TEST(ChaseVignette, WithTheMusicOffTheChaseIsSeenButNotHeard) {
    test::LevelSession session;
    ASSERT_TRUE(session.prefsOpen);
    Engine engine;
    ASSERT_TRUE(RunIntoTheChase(engine, false, false));
    SettingsMy::Music(true);
    EXPECT_TRUE(UIElementsController::Instance->vignette->ActiveSelf());
    EXPECT_FALSE(AudioController::Instance->mainSource->IsPlaying());
    const std::vector<std::string> events = MusicEvents();
    ASSERT_FALSE(events.empty());
    EXPECT_NE(events.back().find("\"state\":\"Pursuit\",\"playing\":false"), std::string::npos)
        << events.back();
    EventTrace::Close();
}

struct ChaseVignetteWindow : ::testing::Test {
    static void SetUpTestSuite() { opened_ = Window::Open(1280, 720, "Chase test", false); }
    static void TearDownTestSuite() {
        if (opened_) Window::Close();
    }
    static inline bool opened_ = false;
};

TEST_F(ChaseVignetteWindow, TheChaseDarkensTheScreen) {
    if (!opened_) return test::SkipOrFailWithoutWindow();
    test::LevelSession session;
    Engine engine;
    ASSERT_TRUE(RunIntoTheChase(engine, true));
    EXPECT_TRUE(UIElementsController::Instance->vignette->ActiveSelf());
    Renderer::Get()->RequestCapture("chase-vignette.png");
    engine.Step();
    EventTrace::Close();
}

}  // namespace
