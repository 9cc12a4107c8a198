// The end of the game on screen: stepping into the powered portal of Level_2 closes the
// curtain, plays the closing film (bars, a title, the flight over the laboratory) and opens
// the game-over panel with its button back to the menu.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "game/foundation/ConstNames.h"
#include "game/player/PlayerController.h"
#include "game/story/GameOverHelper.h"
#include "platform/core/Engine.h"
#include "platform/core/EventTrace.h"
#include "platform/core/Node.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/CharacterController.h"
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "support/LevelLoad.h"
#include "support/LevelSession.h"
#include "support/TestWindow.h"

using namespace qm;

namespace {

constexpr int kW = 1280, kH = 720;

struct EndGameWindow : ::testing::Test {
    static void SetUpTestSuite() { opened_ = Window::Open(kW, kH, "End test", false); }
    static void TearDownTestSuite() {
        if (opened_) Window::Close();
    }
    static inline bool opened_ = false;

    ScreenCapture Shot(Engine& engine, const std::string& name) {
        Renderer::Get()->RequestCapture("endgame-" + name + ".png");
        engine.Step();
        return Renderer::Get()->LastCapture();
    }
    static int Brightness(const ScreenCapture& cap, int x, int y) {
        uint8_t p[4];
        cap.Pixel(x, y, p);
        return p[0] + p[1] + p[2];
    }
};

TEST_F(EndGameWindow, ThePortalEndsTheGameWithTheFilmAndTheGameOverPanel) {
    if (!opened_) return test::SkipOrFailWithoutWindow();
    test::LevelSession session;
    Engine engine;
    test::LevelSession::InstallSystemsForPictures(engine);
    ASSERT_TRUE(test::LoadScene(engine, ConstNames::LEVEL_2));
    EventTrace::Capture();
    engine.StepFrames(5);
    // The portal is powered; he walks in.
    SceneObject* portal = engine.Find("PortalTrigger", true);
    portal->SetActive(true);
    PlayerController* player = PlayerController::_playerController;
    player->node().SetPosition(portal->node.Position());
    player->bodyCapsule->Refresh();
    engine.StepFrames(3);
    GameOverHelper* end = engine.Find("GameOver")->GetComponent<GameOverHelper>();
    ASSERT_TRUE(end->ended) << "the portal did not end the game";

    engine.StepFrames(60 * 9);  // the curtain's 4 s, then half the film
    ASSERT_TRUE(end->filmCamera->ActiveSelf());
    const ScreenCapture film = Shot(engine, "film");
    EXPECT_LT(Brightness(film, kW / 2, 20), 30) << "the film's top bar";
    EXPECT_GT(Brightness(film, kW / 2, kH / 2), 30) << "the laboratory in the middle of the picture";
    EXPECT_FALSE(end->filmTitle->text.empty());

    engine.StepFrames(60 * 6);
    ASSERT_TRUE(end->GameOverPanel->ActiveInHierarchy());
    const ScreenCapture panel = Shot(engine, "panel");
    const UIRect button = end->ToMenu->gameObject()->GetComponent<RectTransform>()->ScreenRect();
    uint8_t p[4];
    panel.Pixel(static_cast<int>(button.x + 10), kH - 1 - static_cast<int>(button.y + 10), p);
    EXPECT_GT(p[1], p[0]) << "the green button back to the menu";

    int stages = 0;
    for (const std::string& l : EventTrace::Captured())
        if (l.find("\"game_over\"") != std::string::npos) ++stages;
    EXPECT_GE(stages, 6) << "curtain, film, three titles, panel";
    EventTrace::Close();
}

}  // namespace
