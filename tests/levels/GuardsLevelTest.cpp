// The guards in the shipped levels, with real physics and the real player: the laboratory's
// turret firing through its volume and being switched off at its wall button, the cameras on
// the neighbour's house in chapter 2, and the drone over the yard.
#include <gtest/gtest.h>

#include "game/enemies/ProbeAI.h"
#include "game/enemies/SecurityCameraController.h"
#include "game/enemies/Turrel.h"
#include "game/foundation/ConstNames.h"
#include "game/hud/UIElementsController.h"
#include "game/player/FirstPersonController.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerRaycaster.h"
#include "platform/core/Engine.h"
#include "platform/core/EventTrace.h"
#include "platform/core/Node.h"
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "support/LevelLoad.h"
#include "support/LevelSession.h"
#include "support/TestWindow.h"
#include "support/TraceCount.h"

using namespace qm;

namespace {

struct GuardsLevel : ::testing::Test {
    test::LevelSession session;
    Engine engine;

    void Load(const char* level, int chapter, int quest) {
        ASSERT_TRUE(session.prefsOpen);
        ASSERT_TRUE(test::LoadSavedGame(engine, level, {chapter, quest}));
        EventTrace::Capture();
        engine.StepFrames(30);
    }
    void TearDown() override { EventTrace::Close(); }
    Node* Player() { return PlayerController::_playerTransform.Get(); }
    void StepSeconds(float s) { engine.StepFrames(static_cast<int>(s * 60)); }
};

TEST_F(GuardsLevel, TheLabTurretFreezesAPlayerAtTheTableUntilItsButtonSwitchesItOff) {
    Load(ConstNames::LEVEL_2, 3, 8);
    Turrel* turret = engine.Find("LabTurret")->GetComponent<Turrel>();
    ASSERT_TRUE(turret->work);
    Player()->SetPosition({-1, 0.8f, 14.5f});  // past the table, inside its reach
    StepSeconds(2.5f);
    EXPECT_EQ(test::CountTraced("turret_fire"), 1u);
    EXPECT_EQ(test::CountTraced("projectile_hit", "player_frozen"), 1u)
        << "the bolt reaches him and freezes him";

    // At the wall button in the water room, behind its walls: the door button switches it.
    Player()->SetPosition({2.3f, 0.8f, 7.1f});
    PlayerController::fpsController->TurnToward(engine.Find("LabTurretButton")->node.Position());
    engine.StepFrames(3);
    UIElementsController* hud = UIElementsController::Instance.Get();
    ASSERT_TRUE(hud->_doorInteract->gameObject()->ActiveSelf());
    hud->_doorInteract->onClick.Raise();
    EXPECT_FALSE(turret->work);
    Player()->SetPosition({-1, 0.8f, 14.5f});
    StepSeconds(4);
    EXPECT_EQ(test::CountTraced("turret_fire"), 1u);
}

TEST_F(GuardsLevel, TheFrontCameraRaisesTheAlarmInChapterTwoOnly) {
    for (int chapter : {1, 2}) {
        SCOPED_TRACE(chapter);
        Engine e;
        // No advert card pausing the count.
        ASSERT_TRUE(test::LoadSavedGame(e, ConstNames::LEVEL_1, {chapter, chapter == 1 ? 3 : 6, false}));
        EventTrace::Capture();
        e.StepFrames(30);
        auto* camera = e.Find("SecurityCamera_Front")->GetComponent<SecurityCameraController>();
        PlayerController::_playerTransform->SetPosition({1, 0.8f, 20});  // on the path before the porch
        e.StepFrames(static_cast<int>(3.5f * 60));
        EXPECT_EQ(camera->Lamp() == CameraLamp::Red, chapter == 2);
        EXPECT_EQ(test::CountTraced("camera_lamp", "Red") > 0, chapter == 2);
    }
}

TEST_F(GuardsLevel, TheYardDroneAlarmsOnAPlayerItWatchesThreeSeconds) {
    Load(ConstNames::LEVEL_1, 1, 3);
    ProbeAI* drone = engine.Find("Drone1")->GetComponent<ProbeAI>();
    StepSeconds(2);
    Vector3 at = drone->node().Position();
    Player()->SetPosition({at.x - 5, 0.8f, at.z});
    StepSeconds(3.5f);
    EXPECT_GT(test::CountTraced("drone_state", "Sighting"), 0u);
    EXPECT_GT(test::CountTraced("drone_state", "Alarm"), 0u);
    EXPECT_GT(test::CountTraced("noise_heard", "\"level\":3"), 0u);
}

}  // namespace
