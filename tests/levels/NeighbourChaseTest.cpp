#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/enemies/EnemyController.h"
#include "game/enemies/OnYardDetection.h"
#include "game/flow/TapPanel.h"
#include "game/foundation/ConstNames.h"
#include "game/foundation/SettingsMy.h"
#include "game/player/FirstPersonController.h"
#include "game/player/PlayerController.h"
#include "game/quests/QuestController.h"
#include "game/services/AdsManagerNew.h"
#include "platform/core/Engine.h"
#include "platform/core/EventTrace.h"
#include "platform/core/Node.h"
#include "platform/input/Input.h"
#include "platform/navigation/NavAgent.h"
#include "platform/physics/Rigidbody.h"
#include "platform/storage/PlayerPrefs.h"
#include "support/LevelLoad.h"
#include "support/LevelSession.h"

using namespace qm;

namespace {

bool Has(const std::vector<std::string>& lines, const std::string& a, const std::string& b = "") {
    for (const std::string& l : lines)
        if (l.find(a) != std::string::npos && l.find(b) != std::string::npos) return true;
    return false;
}

// Quest 3 of a first-day game: the player walks in through the gate and runs across the
// yard toward the house; the neighbour inside hears the running steps, comes out to the
// noise, sees him and runs him down.
TEST(NeighbourChase, HeHearsTheRunningPlayerComesOutSeesHimAndCatchesHim) {
    test::LevelSession session;
    ASSERT_TRUE(session.prefsOpen);
    SettingsMy::Sounds(true);
    Engine engine;
    ASSERT_TRUE(test::LoadSavedGame(engine, ConstNames::LEVEL_1, {1, 3}));
    EventTrace::Capture();
    engine.StepFrames(2);
    ASSERT_EQ(QuestController::ActiveQuestNumber(), 3);
    EnemyController* neighbour = EnemyController::Instance;
    ASSERT_NE(neighbour, nullptr);
    Node* player = PlayerController::_playerTransform.Get();
    // The gate is bolted on its yard side: he has slid the bolt back over the top and opened it.
    test::OpenTheYardGate(engine);

    Input::SetScriptedAxis("Vertical", 0.5f);  // walking: quiet enough on the street
    ASSERT_TRUE(engine.StepUntil([&] { return player->Position().z > -4; }, 60 * 20));
    EXPECT_EQ(neighbour->_state, EnemyState::None) << "walking steps are not heard from the house";
    Input::SetScriptedAxis("Vertical", 1);  // running: level-2 steps
    const bool caught =
        engine.StepUntil([&] { return Has(EventTrace::Captured(), "player_caught", "neighbor"); }, 60 * 20);
    Input::SetScriptedAxis("Vertical", 0);
    const std::vector<std::string> events = EventTrace::Captured();
    EventTrace::Close();
    ASSERT_TRUE(caught) << "neighbour at " << neighbour->node().Position().x << ", "
                        << neighbour->node().Position().z << " player at " << player->Position().z;
    EXPECT_TRUE(Has(events, "noise_heard", "\"audible\":true"));
    EXPECT_TRUE(Has(events, "\"enemy_state\"", "MoveToPosition"));
    EXPECT_TRUE(Has(events, "chase_start", "neighbor"));
    EXPECT_LE(Vector3::Distance(neighbour->node().Position(), player->Position()), 2.5f);
    // In order: heard, walked, chased, caught.
    auto at = [&](const std::string& a, const std::string& b) {
        for (size_t i = 0; i < events.size(); ++i)
            if (events[i].find(a) != std::string::npos && events[i].find(b) != std::string::npos) return i;
        return events.size();
    };
    EXPECT_LT(at("noise_heard", "true"), at("enemy_state", "MoveToPosition"));
    EXPECT_LT(at("enemy_state", "MoveToPosition"), at("chase_start", "neighbor"));
    EXPECT_LT(at("chase_start", "neighbor"), at("player_caught", "neighbor"));
    // He is heard: a shout from his head as the chase starts, a laugh at the catch.
    EXPECT_EQ(at("chase_start", "neighbor") + 1, at("Sounds/Neighbor/Shout", "\"source\":\"Voice\""));
    EXPECT_LT(at("player_caught", "neighbor"), at("Sounds/Neighbor/Laugh", "\"source\":\"Voice\""));
    EXPECT_LT(at("Sounds/Neighbor/Laugh", "\"source\":\"Voice\""), events.size());

    // The view turns to him and the revival pop-up counts down; left alone, the curtain
    // falls, an advert covers the game, and the loading screen waits for a tap before the
    // level starts again with a free player.
    EventTrace::Capture();
    ASSERT_TRUE(
        engine.StepUntil([&] { return engine.ActiveScene().name == ConstNames::LOADING_SCENE; }, 60 * 24));
    if (AdsManagerNew* ads = AdsManagerNew::Instance.Get()) ads->CloseCard();
    ASSERT_TRUE(
        engine.StepUntil([&] { return Has(EventTrace::Captured(), "\"panel\"", "TapPanel"); }, 60 * 5));
    TapPanel::OnClick.Raise();
    const bool again = engine.StepUntil(
        [&] { return Has(EventTrace::Captured(), "scene_loaded", ConstNames::LEVEL_1); }, 60 * 5);
    ASSERT_TRUE(again);
    engine.StepFrames(2);
    EventTrace::Close();
    ASSERT_NE(PlayerController::_playerController, nullptr);
    EXPECT_TRUE(PlayerController::fpsController->Enabled());
    EXPECT_EQ(QuestController::ActiveQuestNumber(), 4) << "a catch ends quest 3 and the next one is saved";
    EXPECT_EQ(PlayerPrefs::GetInt(ConstNames::CURRENT_CHAPTER), 1);
}

// Walking into a crate that lies still is no hit: he goes on to the noise. Only the loose
// object's own speed stuns him, so the same crate thrown at him still does.
TEST(NeighbourChase, ARestingCrateOnHisWayDoesNotStunHimAThrownOneDoes) {
    test::LevelSession session;
    Engine engine;
    ASSERT_TRUE(test::LoadSavedGame(engine, ConstNames::LEVEL_1, {1, 3}));
    engine.StepFrames(2);
    EnemyController* neighbour = EnemyController::Instance;
    ASSERT_NE(neighbour, nullptr);
    ASSERT_TRUE(neighbour->NavAgent);
    SceneObject* crate = engine.Find("Crate1");
    ASSERT_NE(crate, nullptr);
    const Vector3 noise{6, 0, 9};
    NavMeshPath path;
    ASSERT_TRUE(neighbour->NavAgent->CalculatePath(noise, path));
    ASSERT_GE(path.corners.size(), 2u);
    const Vector3 last = path.corners[path.corners.size() - 2], end = path.corners.back();
    ASSERT_GT(Vector3::Distance(last, end), 3.0f) << "the last leg has room for the crate";
    const Vector3 onTheWay = end + (last - end).Normalized() * 2.0f;
    crate->node.SetPosition({onTheWay.x, 0.4f, onTheWay.z});
    engine.StepFrames(30);  // the crate settles

    EventTrace::Capture();
    OnYardDetection::onYard = true;  // he answers noises while the player is in his yard
    neighbour->StartWalkToNoise(noise, 3);
    const bool arrived = engine.StepUntil(
        [&] {
            Vector3 d = neighbour->node().Position() - noise;
            d.y = 0;
            return d.Magnitude() < 1.2f;
        },
        60 * 40);
    const std::vector<std::string> walked = EventTrace::Captured();
    EventTrace::Close();
    OnYardDetection::onYard = false;
    EXPECT_FALSE(Has(walked, "\"enemy_state\"", "Stunned")) << "stunned by a crate lying still";
    EXPECT_TRUE(arrived) << "he stopped at " << neighbour->node().Position().x << ", "
                         << neighbour->node().Position().z;

    // Thrown at him from a metre away at 5 units a second.
    const Vector3 at = neighbour->node().Position();
    crate->node.SetPosition({at.x - 1.2f, 1.0f, at.z});
    auto* body = crate->GetComponent<Rigidbody>();
    ASSERT_NE(body, nullptr);
    body->SetVelocity({5, 0, 0});
    EXPECT_TRUE(engine.StepUntil([&] { return neighbour->_state == EnemyState::Stunned; }, 60));
}

}  // namespace
