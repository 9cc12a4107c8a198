// The guards in a real window, as a player meets them: the laboratory's turret with its
// button, the yard's drone turning red over him, the porch camera's red lamp at night.
// Writes the screenshots beside the test binary (guards-*.png) for a person to look at.
#include <gtest/gtest.h>

#include <string>

#include "game/enemies/ProbeAI.h"
#include "game/enemies/SecurityCameraController.h"
#include "game/foundation/ConstNames.h"
#include "game/player/FirstPersonController.h"
#include "game/player/PlayerController.h"
#include "platform/core/Engine.h"
#include "platform/core/Node.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Light.h"
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"
#include "platform/storage/PlayerPrefs.h"
#include "support/LevelLoad.h"
#include "support/LevelSession.h"
#include "support/TestWindow.h"

using namespace qm;

namespace {

struct GuardsWindow : ::testing::Test {
    static void SetUpTestSuite() { opened_ = Window::Open(1280, 720, "Guards test", false); }
    static void TearDownTestSuite() {
        if (opened_) Window::Close();
    }
    static inline bool opened_ = false;

    test::LevelSession session;
    Engine engine;

    void Load(const char* level, int chapter, int quest) {
        test::LevelSession::InstallSystemsForPictures(engine);
        ASSERT_TRUE(test::LoadSavedGame(engine, level, {chapter, quest, false}));
        engine.StepFrames(4 * 60);  // the opening curtain has cleared
    }
    void Place(Vector3 at, Vector3 lookAt) {
        PlayerController::_playerTransform->SetPosition(at);
        PlayerController::fpsController->TurnToward(lookAt);
        engine.StepFrames(3);
    }
    void Shot(const std::string& name) {
        Renderer::Get()->RequestCapture("guards-" + name + ".png");
        engine.Step();
    }
};

TEST_F(GuardsWindow, TheLabTurretAndItsButton) {
    if (!opened_) return test::SkipOrFailWithoutWindow();
    Load(ConstNames::LEVEL_2, 3, 8);
    Place({-5.2f, 0.8f, 7.6f}, engine.Find("LabTurretButton")->node.Position());
    Shot("turret-button");
    Place({-1, 0.8f, 15.5f}, engine.Find("LabTurret")->node.Position() + Vector3{0, 0.9f, 0});
    engine.StepFrames(150);
    PlayerController::fpsController->TurnToward(engine.Find("LabTurret")->node.Position() +
                                                Vector3{0, 0.9f, 0});
    engine.StepFrames(3);
    Shot("turret");
}

TEST_F(GuardsWindow, TheYardDroneRedOverThePlayer) {
    if (!opened_) return test::SkipOrFailWithoutWindow();
    Load(ConstNames::LEVEL_1, 1, 3);
    auto* drone = engine.Find("Drone1")->GetComponent<ProbeAI>();
    Vector3 at = drone->node().Position();
    Place({at.x - 4, 0.8f, at.z - 1}, at);
    engine.StepFrames(200);
    PlayerController::fpsController->TurnToward(drone->node().Position());
    engine.StepFrames(3);
    EXPECT_EQ(drone->podeLight->color, (Color{1, 0, 0, 1}));
    Shot("drone-alarm");
}

TEST_F(GuardsWindow, ThePorchCameraAtNight) {
    if (!opened_) return test::SkipOrFailWithoutWindow();
    Load(ConstNames::LEVEL_1, 2, 6);
    auto* camera = engine.Find("SecurityCamera_Front")->GetComponent<SecurityCameraController>();
    Place({1, 0.8f, 20}, {3, 2.7f, 23.8f});
    engine.StepFrames(60);
    Shot("camera-yellow");
    engine.StepFrames(150);
    EXPECT_EQ(camera->Lamp(), CameraLamp::Red);
    Shot("camera-red");
}

}  // namespace
