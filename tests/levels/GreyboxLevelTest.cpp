#include <gtest/gtest.h>

#include "game/hud/UIElementsController.h"
#include "game/player/FirstPersonController.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerEffects.h"
#include "game/player/PlayerRaycaster.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/EventTrace.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/navigation/NavMesh.h"
#include "platform/physics/Physics.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/UISystem.h"
#include "support/LevelLoad.h"
#include "support/LevelSession.h"

using namespace qm;

namespace {

TEST(GreyboxLevel, LoadsCleanlyAndThePlayerWalksIntoTheYard) {
    test::LevelSession session;
    ASSERT_TRUE(session.prefsOpen);
    {
        Engine engine;
        test::LevelSession::InstallSystems(engine);
        Log::ClearRecent();
        ASSERT_TRUE(test::LoadScene(engine, "SimpleGameLevel"));
        for (const char* name : {"MyDoor", "Gate", "FirstFloorVolume", "SecondFloorVolume", "UIBlockPanel",
                                 "VolumeMeter", "BinocularsTarget"})
            EXPECT_NE(engine.Find(name, true), nullptr) << name;
        ASSERT_NE(PlayerController::_playerController, nullptr);
        ASSERT_NE(UIElementsController::Instance.Get(), nullptr);
        EventTrace::Capture();
        engine.StepFrames(30);
        for (const std::string& e : EventTrace::Captured())
            EXPECT_EQ(e.find("\"noise\""), std::string::npos)
                << "settling on the ground at the start is silent: " << e;
        EventTrace::Close();
        Vector3 start = PlayerController::_playerTransform->Position();
        Input::SetScriptedAxis("Vertical", 0.5f);
        engine.StepFrames(120);
        Input::SetScriptedAxis("Vertical", 0);
        Vector3 end = PlayerController::_playerTransform->Position();
        EXPECT_GT(end.z - start.z, 2.0f) << "he walks north, toward the street";
        EXPECT_NEAR(end.x, start.x, 0.05f) << "straight ahead, no drift";
        EXPECT_NEAR(end.y, start.y, 0.1f) << "on the ground, not through it";
        // Frozen, the view glows until control comes back.
        SceneObject* glow = engine.Find("FrozenGlow", true);
        ASSERT_NE(glow, nullptr);
        PlayerController::_playerController->Effects().Freez(1);
        EXPECT_TRUE(glow->ActiveSelf());
        engine.StepFrames(62);
        EXPECT_FALSE(glow->ActiveSelf());
        for (const std::string& line : Log::Recent())
            EXPECT_EQ(line.find("[error]"), std::string::npos) << line;
    }
}

TEST(GreyboxLevel, HomeDoorIsHisOwnAndTheNeighboursHouseIsClosed) {
    test::LevelSession session;
    ASSERT_TRUE(session.prefsOpen);
    Engine engine;
    ASSERT_TRUE(test::LoadScene(engine, "SimpleGameLevel"));
    engine.StepFrames(30);

    // Facing his own door, the look ray names it as the player's own (the home-door quests end by it).
    SceneObject* door = engine.Find("MyDoor");
    ASSERT_NE(door, nullptr);
    ASSERT_NE(PlayerController::fpsController, nullptr);
    int homeDoorEvents = 0;
    Subscription s = PlayerRaycaster::OnMyHomeDoor.Subscribe([&] { ++homeDoorEvents; });
    PlayerController::fpsController->TurnToward(door->node.Position());
    engine.StepFrames(2);
    EXPECT_GT(homeDoorEvents, 0);
    EXPECT_EQ(PlayerRaycaster::_findedItem.Get(), door);

    // Behind his door is a room: a floor over the ground, furniture, the leaf's swing clear.
    SceneObject* home = engine.FindByPath("/Level/PlayerHouse");
    ASSERT_NE(home, nullptr);
    SceneObject* floor = engine.Find("HomeFloor");
    ASSERT_NE(floor, nullptr) << "grass for a floor behind his door";
    EXPECT_TRUE(floor->node.IsChildOf(&home->node));
    EXPECT_GE(floor->node.LocalScale().x * floor->node.LocalScale().z, 60.0f) << "the floor covers the room";
    int furniture = 0;
    for (Node* n : home->node.Children())
        if (n->Owner().name.rfind("Home", 0) == 0 && !n->Children().empty()) ++furniture;
    EXPECT_GE(furniture, 5) << "an empty shell behind his door";
    const Vector3 swing = door->node.Position() + Vector3(-0.7f, 0, -0.7f);
    EXPECT_FALSE(
        Physics::CheckSphere(swing, 0.5f, Physics::DefaultRaycastLayers, QueryTriggerInteraction::Ignore))
        << "something stands where the door swings in";

    // Every face of the neighbour's house is closed from the ground to the roof, between the
    // storeys too (x and z away from the door; the window pane lets rays through to the wall).
    struct Face {
        const char* name;
        Vector3 from;  // 1 m outside, height taken from the list below
        Vector3 in;
    } faces[] = {{"south", {-6, 0, 23}, {0, 0, 1}},
                 {"south", {6, 0, 23}, {0, 0, 1}},
                 {"north", {6, 0, 37}, {0, 0, -1}},
                 {"west", {-9, 0, 27}, {1, 0, 0}},
                 {"east", {9, 0, 33}, {-1, 0, 0}}};
    for (const Face& f : faces)
        for (float y : {0.5f, 2.95f, 3.05f, 3.15f, 5.0f, 6.15f}) {
            Vector3 from{f.from.x, y, f.from.z};
            EXPECT_TRUE(Physics::Raycast(from, f.in, 1.2f, Physics::DefaultRaycastLayers,
                                         QueryTriggerInteraction::Ignore))
                << f.name << " face open at x " << from.x << " z " << from.z << " height " << y;
        }

    // The binoculars look at the window on the wall, not at a point buried in it.
    SceneObject* target = engine.Find("BinocularsTarget");
    ASSERT_NE(target, nullptr);
    Vector3 at = target->node.Position();
    EXPECT_FALSE(
        Physics::CheckSphere(at, 0.01f, Physics::DefaultRaycastLayers, QueryTriggerInteraction::Ignore));
    EXPECT_TRUE(
        Physics::Raycast(at, {0, 0, 1}, 0.1f, Physics::DefaultRaycastLayers, QueryTriggerInteraction::Ignore))
        << "the wall is right behind it";
}

// Level_2's furniture keeps to the walls: from where the player arrives (and, past the code
// door, from the laboratory's doorway) the mechanisms, doors and stairs can still be walked to.
TEST(GreyboxLevel, SecondLevelsFurnitureLeavesItsWaysOpen) {
    test::LevelSession session;
    ASSERT_TRUE(session.prefsOpen);
    Engine engine;
    ASSERT_TRUE(test::LoadScene(engine, "Level_2"));
    ASSERT_TRUE(NavMesh::Get()->Bake());
    const Vector3 arrival{0, 0, -4.6f}, labDoorway{-3, 0, 7};
    struct Case {
        const char* what;
        Vector3 from, to;
    } cases[] = {
        {"the code door", arrival, {-3, 0, 5.2f}},
        {"the valve gate's socket", arrival, {4.1f, 0, 5.2f}},
        {"the crate with the note", arrival, {-3.7f, 0, 1.5f}},
        {"the shelf with the valve", arrival, {4.7f, 0, 0}},
        {"the laboratory table", labDoorway, {0, 0, 10.2f}},
        {"the store room's door", labDoorway, {-5.3f, 0, 7.8f}},
        {"the office's door", labDoorway, {5.3f, 0, 7.8f}},
        {"the laboratory panel", labDoorway, {9.2f, 0, 13}},
        {"the foot of the stairs", labDoorway, {-8, 0, 9.4f}},
        {"the stairs switch", labDoorway, {-6.2f, 0, 11.6f}},
        {"the elevator", labDoorway, {7, 0, 18.5f}},
        {"under the gallery", labDoorway, {-1, 0, 19.6f}},
    };
    for (const Case& c : cases) {
        NavMeshPath path;
        NavMesh::CalculatePath(c.from, c.to, NavMesh::AllAreas, path);
        EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete) << c.what;
        if (!path.corners.empty()) {
            const Vector3 end = path.corners.back();
            EXPECT_LT(Vector3::Distance({end.x, 0, end.z}, c.to), 0.5f) << c.what;
        }
    }
}

}  // namespace
