// The chapters played by the player's own means: he walks (a driver steering his view and
// pushing the move stick), crouches and presses the HUD's buttons. Nothing calls
// FinishQuest. Chapter 1 runs from a new game to its end and prints the quest events of the
// trace; chapters 2 and 3 as far as the carrying and the inventory allow so far.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "game/enemies/EnemyController.h"
#include "game/foundation/ConstNames.h"
#include "game/hud/UIElementsController.h"
#include "game/player/FirstPersonController.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerRaycaster.h"
#include "game/quests/QuestController.h"
#include "game/services/AdsManagerNew.h"
#include "game/world/Doors.h"
#include "platform/core/Engine.h"
#include "platform/core/EventTrace.h"
#include "platform/core/Node.h"
#include "platform/core/SceneObject.h"
#include "platform/input/Input.h"
#include "platform/io/SceneManager.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "support/LevelSession.h"

using namespace qm;

namespace {

struct ChapterWalk : ::testing::Test {
    test::LevelSession session;
    Engine engine;

    void SetUp() override {
        ASSERT_TRUE(session.prefsOpen);  // a new game: no saved quest
        test::LevelSession::InstallSystems(engine);
        std::string err;
        EventTrace::Capture();
        ASSERT_TRUE(SceneManager::LoadSceneNow(engine, ConstNames::LEVEL_1, &err)) << err;
        engine.StepFrames(30);
    }
    void TearDown() override {
        Input::SetScriptedAxis("Vertical", 0);
        EventTrace::Close();
    }

    Node* Player() { return PlayerController::_playerTransform.Get(); }
    UIElementsController& Hud() { return *UIElementsController::Instance.Get(); }
    int Quest() { return QuestController::ActiveQuestNumber(); }

    // Steers him to `to` (on the ground) at the given stick, his view along the way; false
    // when he does not get there in time.
    bool WalkTo(Vector3 to, float stick = 0.5f, float seconds = 30) {
        const bool arrived = engine.StepUntil(
            [&] {
                Vector3 p = Player()->Position();
                Vector3 d(to.x - p.x, 0, to.z - p.z);
                if (d.Magnitude() < 0.25f) return true;
                PlayerController::fpsController->TurnToward(p + Vector3(0, 0.6f, 0) + d.Normalized());
                Input::SetScriptedAxis("Vertical", stick);
                return false;
            },
            static_cast<int>(seconds * 60));
        Input::SetScriptedAxis("Vertical", 0);
        engine.StepFrames(2);
        return arrived;
    }
    void LookAt(Vector3 p) {
        PlayerController::fpsController->TurnToward(p);
        engine.StepFrames(3);
    }
    // Presses a HUD button the way a finger does: only a shown, usable one answers.
    bool Press(const Ref<Button>& b) {
        if (!b || !b->gameObject()->ActiveInHierarchy() || !b->interactable) return false;
        b->onClick.Raise();
        return true;
    }
    std::string Dump() {
        std::string out = "player at " + std::to_string(Player()->Position().x) + ", " +
                          std::to_string(Player()->Position().z) + " walker " +
                          std::to_string(PlayerController::fpsController->Enabled()) + " control off " +
                          std::to_string(PlayerController::_playerController->controlDisabled) + "\n";
        for (const std::string& l : EventTrace::Captured())
            if (l.find("noise") == std::string::npos && l.find("interact_button") == std::string::npos)
                out += l + "\n";
        return out;
    }
    Vector3 At(const char* name) { return engine.Find(name, true)->node.Position(); }
};

TEST_F(ChapterWalk, FromTheStreetIntoTheYardTheCutSceneTheEscapeAndHome) {
    ASSERT_EQ(Quest(), 0);
    // Quest 0: he tries the gate's padlock from the street; the gate is bolted from inside.
    ASSERT_TRUE(WalkTo({2.0f, 0, -15.0f}));
    LookAt(At("GateLock"));
    ASSERT_EQ(PlayerRaycaster::_findedItem.Get(), engine.Find("GateLock"));
    ASSERT_TRUE(Press(Hud()._doorInteract));
    ASSERT_EQ(Quest(), 1);
    EXPECT_TRUE(engine.Find("Gate")->GetComponent<Doors>()->boltLocked)
        << "the padlock holds without its key";

    // Quest 1: the hole under the fence by the loose boards; crouched, he fits through.
    ASSERT_TRUE(WalkTo({-11.25f, 0, -15.2f}));
    ASSERT_TRUE(Press(Hud()._sitBtn));
    ASSERT_TRUE(WalkTo({-11.25f, 0, -12.3f}, 0.5f, 15))
        << "stuck in the hole at z " << Player()->Position().z;
    ASSERT_EQ(Quest(), 2);
    ASSERT_TRUE(Press(Hud()._sitBtn));

    // Quest 2: up the yard to the cut-scene; it ends on its own, and quest 3 begins.
    ASSERT_TRUE(WalkTo({-6, 0, -6}));
    ASSERT_TRUE(WalkTo({0, 0, -2.5f}));
    Input::SetScriptedAxis("Vertical", 0.5f);  // on into the volume; the cut-scene takes over
    ASSERT_TRUE(engine.StepUntil([&] { return Quest() == 3; }, 60 * 40)) << "the cut-scene never ended";
    Input::SetScriptedAxis("Vertical", 0);

    // Quest 3: he runs back to the gate, slides its bolt from the yard side and is out.
    ASSERT_TRUE(WalkTo({1.4f, 0, -12.4f}, 1));  // clear of the gate's swing
    LookAt(At("FirstGateLock"));
    ASSERT_EQ(PlayerRaycaster::_findedItem.Get(), engine.Find("FirstGateLock"));
    ASSERT_TRUE(Press(Hud()._doorInteract));
    engine.StepFrames(2);
    ASSERT_EQ(Quest(), 4);
    LookAt(At("Gate") + Vector3(1.5f, 1.0f, 0));
    ASSERT_TRUE(Press(Hud()._doorInteract));
    engine.StepUntil([&] { return engine.Find("Gate")->GetComponent<Doors>()->opened; }, 120);

    // Quest 4: home, and the home door's button ends the day.
    ASSERT_TRUE(WalkTo({0, 0, -16.5f}, 1)) << Dump();
    ASSERT_TRUE(WalkTo({0, 0, -34.6f}, 1));
    LookAt(At("MyDoor"));
    ASSERT_TRUE(Press(Hud()._myHomeDoor)) << "the home-door button is not offered";
    EXPECT_EQ(Quest(), 5);
    EXPECT_EQ(PlayerPrefs::GetInt(ConstNames::CURRENT_CHAPTER), 2);

    std::vector<std::string> quests;
    for (const std::string& l : EventTrace::Captured())
        if (l.find("\"event\":\"quest_") != std::string::npos ||
            l.find("\"event\":\"chapter_start\"") != std::string::npos)
            quests.push_back(l);
    for (const std::string& l : quests) std::printf("%s\n", l.c_str());
    for (int q = 0; q <= 4; ++q) {
        const std::string start = "\"event\":\"quest_start\",\"quest\":" + std::to_string(q) + ",";
        bool seen = false;
        for (const std::string& l : quests) seen = seen || l.find(start) != std::string::npos;
        EXPECT_TRUE(seen) << "quest " << q << " never started";
    }
}

// Chapter 2 as far as the player's own means reach today: night has fallen and the gate is
// locked, so he crawls under the fence again and gets into the house by its front door
// (quest 5). The monitor room needs the shocker.
TEST_F(ChapterWalk, AtNightUnderTheFenceAndIntoTheHouse) {
    QuestController& quests = *QuestController::Instance.Get();
    // The day's end as the home door leaves it: quest 4 finished, chapter 2 begun.
    PlayerPrefs::SetInt(ConstNames::CURRENT_QUEST, 4);
    quests.InitQuestStart();
    ASSERT_TRUE(WalkTo({0, 0, -34.6f}));
    LookAt(At("MyDoor"));
    ASSERT_TRUE(Press(Hud()._myHomeDoor));
    ASSERT_EQ(Quest(), 5);
    engine.StepFrames(60 * 8);  // the curtain, the night, his night place, an advert card
    if (AdsManagerNew* ads = AdsManagerNew::Instance.Get()) ads->CloseCard();  // its close button
    engine.StepFrames(2);
    ASSERT_TRUE(engine.Find("Gate")->GetComponent<Doors>()->boltLocked);

    ASSERT_TRUE(WalkTo({-11.25f, 0, -15.2f})) << Dump();
    ASSERT_TRUE(Press(Hud()._sitBtn));
    ASSERT_TRUE(WalkTo({-11.25f, 0, -12.3f}, 0.5f, 15));
    ASSERT_TRUE(Press(Hud()._sitBtn));
    ASSERT_TRUE(WalkTo({-4, 0, 18}, 0.5f)) << Dump();
    ASSERT_TRUE(WalkTo({0, 0, 22.6f}, 0.5f)) << Dump();
    Doors* front = engine.Find("Door1")->GetComponent<Doors>();
    LookAt(front->node().Position() + Vector3(0.7f, 1.1f, 0));
    ASSERT_TRUE(Press(Hud()._doorInteract));
    ASSERT_TRUE(engine.StepUntil([&] { return front->opened; }, 120));
    engine.StepFrames(90);  // the door swings in
    ASSERT_TRUE(WalkTo({0.3f, 0, 26.2f}, 0.5f)) << Dump();
    EXPECT_EQ(Quest(), 6) << Dump();
}

// Chapter 3 as far as the player's own means reach today: down in the basement he finds the
// gate the neighbour keeps shut (quest 8), and the valve lights up on its shelf (quest 9);
// taking it waits for the hands.
TEST_F(ChapterWalk, DownInTheBasementToThePipeGate) {
    std::string err;
    ASSERT_TRUE(SceneManager::LoadSceneNow(engine, ConstNames::LEVEL_2, &err)) << err;
    engine.StepFrames(30);
    ASSERT_EQ(Quest(), 8);
    ASSERT_TRUE(WalkTo({2.6f, 0, 2.0f}));
    ASSERT_TRUE(WalkTo({3, 0, 4.3f}));
    EXPECT_EQ(Quest(), 9);
    EXPECT_EQ(PlayerPrefs::GetInt(ConstNames::CURRENT_CHAPTER), 3);
}

}  // namespace
