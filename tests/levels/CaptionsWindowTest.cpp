// Captions as the player sees them with the sound off: the neighbour's steps and his shout
// behind him in a chase, a window broken out of view; and the noise meter at each level,
// read by the height and notches of its cells. Pictures for a person to look at
// (captions-*.png beside the test binary); each caption's text lies inside the window and
// fits its box.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/enemies/EnemyController.h"
#include "game/enemies/VignetteController.h"
#include "game/foundation/ConstNames.h"
#include "game/foundation/SettingsMy.h"
#include "game/hud/Captions.h"
#include "game/player/FirstPersonController.h"
#include "game/player/PlayerController.h"
#include "game/world/BrokenGlass.h"
#include "platform/core/Engine.h"
#include "platform/core/EventTrace.h"
#include "platform/core/Node.h"
#include "platform/core/SceneObject.h"
#include "platform/graphics/Screen.h"
#include "platform/input/Input.h"
#include "platform/render/Renderer.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "support/LevelLoad.h"
#include "support/LevelSession.h"
#include "support/TestWindow.h"

using namespace qm;

namespace {

struct CaptionsWindow : ::testing::Test {
    static void SetUpTestSuite() { opened_ = Window::Open(1280, 720, "Captions test", false); }
    static void TearDownTestSuite() {
        if (opened_) Window::Close();
    }
    static inline bool opened_ = false;

    test::LevelSession session;
    Engine engine;

    void SetUp() override { Captions::SetMode(CaptionMode::Auto); }
    void TearDown() override {
        SettingsMy::Sounds(true);
        EventTrace::Close();
    }
    bool Load(int quest) {
        test::LevelSession::InstallSystemsForPictures(engine);
        if (!test::LoadSavedGame(engine, ConstNames::LEVEL_1, {1, quest, false})) return false;
        EventTrace::Capture();
        engine.StepFrames(2);
        SettingsMy::Sounds(false);  // the captions' own case: on by default while the sound is off
        return true;
    }
    Captions* Shown() { return engine.FindObjectOfType<Captions>(); }
    std::vector<std::string> Texts() {
        std::vector<std::string> out;
        if (Captions* c = Shown())
            for (const Captions::Line& l : c->Lines()) out.push_back(l.text);
        return out;
    }
    bool Has(const std::string& text) {
        for (const std::string& t : Texts())
            if (t == text) return true;
        return false;
    }
    // Every caption drawn lies inside the window and fits its box on one line.
    void CheckDrawn(const std::string& shot) {
        Captions* c = Shown();
        ASSERT_NE(c, nullptr);
        int drawn = 0;
        for (const Ref<Text>& line : {c->line1, c->line2, c->line3}) {
            ASSERT_TRUE(line);
            if (!line->gameObject()->ActiveInHierarchy() || line->text.empty()) continue;
            ++drawn;
            RectTransform* rt = line->Rect();
            ASSERT_NE(rt, nullptr);
            const UIRect r = rt->ScreenRect();
            const std::string what = shot + ": '" + line->text + "'";
            EXPECT_GE(r.x, -0.5f) << what;
            EXPECT_GE(r.y, -0.5f) << what;
            EXPECT_LE(r.XMax(), Screen::Width() + 0.5f) << what;
            EXPECT_LE(r.YMax(), Screen::Height() + 0.5f) << what;
            const Vector2 need = line->PreferredSize(), box = rt->Size();
            EXPECT_LE(need.x, box.x + 1) << what << " needs " << need.x << " of " << box.x << " units";
            EXPECT_LE(need.y, box.y + 1) << what << " needs " << need.y << " of " << box.y << " units";
            EXPECT_GE(line->fontSize * rt->ScaleFactor(), 11) << what << " is too small to read";
        }
        EXPECT_GT(drawn, 0) << shot;
    }
    void Shot(const std::string& name) {
        Renderer::Get()->RequestCapture("captions-" + name + ".png");
        engine.Step();
    }
};

// Quest 3: through the open gate onto the yard until he chases, then away from him.
TEST_F(CaptionsWindow, TheChaseBehindThePlayer) {
    if (!opened_) return test::SkipOrFailWithoutWindow();
    ASSERT_TRUE(Load(3));
    test::OpenTheYardGate(engine);
    Node* player = PlayerController::_playerTransform.Get();
    Input::SetScriptedAxis("Vertical", 0.5f);
    engine.StepUntil([&] { return player->Position().z > -4; }, 60 * 20);
    // On into the yard backwards, his back to the house, until the neighbour comes out after him.
    PlayerController::fpsController->TurnToward(player->Position() + Vector3{0, 0, -10});
    Input::SetScriptedAxis("Vertical", -1);
    ASSERT_TRUE(engine.StepUntil([&] { return VignetteController::AnyoneChasing(); }, 60 * 20));
    engine.StepUntil(
        [&] { return Has("Neighbour's footsteps (behind)") && Has("Neighbour shouts (behind)"); }, 60 * 3);
    Input::SetScriptedAxis("Vertical", 0);
    EXPECT_TRUE(Has("Neighbour's footsteps (behind)")) << ::testing::PrintToString(Texts());
    EXPECT_TRUE(Has("Neighbour shouts (behind)")) << ::testing::PrintToString(Texts());
    CheckDrawn("chase");
    Shot("chase");
}

TEST_F(CaptionsWindow, AWindowBrokenOutOfView) {
    if (!opened_) return test::SkipOrFailWithoutWindow();
    ASSERT_TRUE(Load(4));
    engine.StepFrames(60 * 4);  // the opening curtain has cleared
    SceneObject* window = engine.Find("Window_F1_W", true);
    ASSERT_NE(window, nullptr);
    const Vector3 at = window->node.Position();
    // In the yard five metres out from the window, looking along the house, which is on his left.
    PlayerController::_playerTransform->SetPosition({at.x - 5, 0.8f, at.z});
    PlayerController::fpsController->TurnToward({at.x - 5, 1.5f, at.z - 10});
    engine.StepFrames(3);
    window->GetComponent<BrokenGlass>()->Break();
    engine.StepFrames(20);
    EXPECT_TRUE(Has("Glass breaks (left)")) << ::testing::PrintToString(Texts());
    CheckDrawn("window");
    Shot("window");
}

TEST_F(CaptionsWindow, TheNoiseMeterAtEachLevel) {
    if (!opened_) return test::SkipOrFailWithoutWindow();
    ASSERT_TRUE(Load(4));
    engine.StepFrames(60 * 4);
    for (int level = 1; level <= 3; ++level) {
        engine.StepFrames(20);                // the last flash is over
        PlayerController::NoiseLevel(level);  // the meter flashes the level's cell
        engine.StepFrames(2);
        Shot("meter-" + std::to_string(level));
    }
}

}  // namespace
