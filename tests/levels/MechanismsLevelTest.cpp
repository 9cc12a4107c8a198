// The house's mechanisms in the shipped level: what a player meets on his way from his own
// door to the neighbour's cellar, and the neighbour passing doors.
#include <gtest/gtest.h>

#include "game/enemies/EnemyController.h"
#include "game/enemies/NeighbourStates.h"
#include "game/foundation/ConstNames.h"
#include "game/foundation/PlayerData.h"
#include "game/foundation/SceneController.h"
#include "game/hud/UIElementsController.h"
#include "game/inventory/Inventory.h"
#include "game/inventory/UIInventorySlot.h"
#include "game/player/FirstPersonController.h"
#include "game/player/PlayerCarry.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerRaycaster.h"
#include "game/quests/QuestController.h"
#include "game/world/BoltController.h"
#include "game/world/CodeLock.h"
#include "game/world/Doors.h"
#include "game/world/TheNote.h"
#include "platform/core/Engine.h"
#include "platform/core/EventTrace.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/navigation/NavAgent.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "support/Keypad.h"
#include "support/LevelLoad.h"
#include "support/LevelSession.h"
#include "support/TraceCount.h"

using namespace qm;

namespace {

struct MechanismsLevel : ::testing::Test {
    test::LevelSession session;
    Engine engine;
    int quest = 0;

    void SetUp() override {
        ASSERT_TRUE(session.prefsOpen);
        ASSERT_TRUE(test::LoadSavedGame(engine, ConstNames::LEVEL_1, {1, quest}));
        EventTrace::Capture();
        engine.StepFrames(30);
    }
    void TearDown() override { EventTrace::Close(); }

    template <class T>
    T* Get(const char* name) {
        return test::FindComponent<T>(engine, name);
    }
    Node* Player() { return PlayerController::_playerTransform.Get(); }
    // Turns his view onto a point and lets the look ray settle there.
    void LookAt(Vector3 p) {
        PlayerController::fpsController->TurnToward(p);
        engine.StepFrames(3);
    }
    void PressDoorButton() {
        UIElementsController* hud = UIElementsController::Instance.Get();
        ASSERT_TRUE(hud->_doorInteract->gameObject()->ActiveSelf()) << "no door button for what is in view";
        ASSERT_TRUE(hud->_doorInteract->interactable);
        hud->_doorInteract->onClick.Raise();
    }
    void StepSeconds(float s) { engine.StepFrames(static_cast<int>(s * 60)); }
    void Walk(float v, int frames) {
        Input::SetScriptedAxis("Vertical", v);
        engine.StepFrames(frames);
        Input::SetScriptedAxis("Vertical", 0);
    }
};

TEST_F(MechanismsLevel, TheGateIsShutFromTheStreetAndItsBoltSlidesBackFromTheYard) {
    Doors* gate = Get<Doors>("Gate");
    BoltController* bolt = Get<BoltController>("FirstGateLock");
    ASSERT_TRUE(gate && bolt);
    ASSERT_TRUE(gate->boltLocked);
    Walk(0.5f, 60 * 14);
    const float stoppedAt = Player()->Position().z;
    EXPECT_LT(stoppedAt, -14.2f) << "the closed gate stops him";
    EXPECT_GT(stoppedAt, -15.5f);
    LookAt(bolt->node().Position());
    EXPECT_NE(PlayerRaycaster::_findedItem.Get(), bolt->gameObject())
        << "the bolt is out of reach from the street";
    // The street side's padlock holds without its key.
    LookAt(Get<BoltController>("GateLock")->node().Position());
    PressDoorButton();
    EXPECT_TRUE(gate->boltLocked);
    // From the yard side the bolt slides back and the gate opens.
    Player()->SetPosition({1.4f, 0.8f, -12.4f});
    engine.StepFrames(5);
    LookAt(bolt->node().Position());
    ASSERT_EQ(PlayerRaycaster::_findedItem.Get(), bolt->gameObject());
    PressDoorButton();
    EXPECT_FALSE(gate->boltLocked);
    LookAt(gate->node().Position() + Vector3(1.5f, 1.0f, 0));
    EXPECT_EQ(PlayerRaycaster::_findedItem.Get(), gate->gameObject());
    PressDoorButton();
    engine.StepUntil([gate] { return gate->opened; }, 120);
    EXPECT_TRUE(gate->opened);
    EXPECT_TRUE(test::Traced("unlock", "\"name\":\"FirstGateLock\""));
}

// The night's padlock: the gate key from the porch goes into the inventory, out of its slot
// into the hand, and opens it; its shackle drops off and the lock is gone.
TEST_F(MechanismsLevel, TheGateKeyFromItsSlotOpensTheNightPadlockAndTheLockFallsOff) {
    SceneObject* key = engine.FindByPath("/Level/PlayerHouse/GateKey");
    SceneObject* night = engine.Find("GateNightLock", true);
    ASSERT_TRUE(key && night);
    night->SetActive(true);  // as the first night leaves it
    PlayerRaycaster::_findedItem = key;
    PlayerController::_playerController->Carry().TakeInHand();
    UIInventorySlot* slot = Inventory::Instance->SlotHolding("GateKey");
    ASSERT_NE(slot, nullptr);
    slot->Tap();
    ASSERT_EQ(PlayerController::_objInHands.Get(), key);
    Player()->SetPosition({0.6f, 0.8f, -15.2f});
    engine.StepFrames(5);
    LookAt(night->node.Position());
    ASSERT_EQ(PlayerRaycaster::_findedItem.Get(), night);
    Node* ear = night->node.Find("Ear");
    ASSERT_NE(ear, nullptr);
    const float earAt = ear->Position().y;
    PressDoorButton();
    EXPECT_TRUE(test::Traced("unlock", "\"name\":\"GateNightLock\""));
    StepSeconds(1.2f);
    EXPECT_LT(ear->Position().y, earAt - 0.1f) << "the shackle drops off";
    StepSeconds(1);
    EXPECT_FALSE(night->ActiveSelf()) << "the lock is gone";
}

TEST_F(MechanismsLevel, TheNoteGivesTheCodeAndTheKeypadOpensTheCodeLockDoor) {
    Doors* door = Get<Doors>("CodeLockDoor");
    CodeLock* lock = Get<CodeLock>("CodeLock");
    TheNote* note = Get<TheNote>("CodeNote");
    ASSERT_TRUE(door && lock && note);
    ASSERT_TRUE(door->boltLocked);
    UIElementsController* hud = UIElementsController::Instance.Get();
    // He stands at the table and reads the note.
    Player()->SetPosition(note->node().Position() + Vector3(0, 0.5f, -1.0f));
    LookAt(note->node().Position());
    ASSERT_EQ(PlayerRaycaster::_findedItem.Get(), note->gameObject());
    ASSERT_TRUE(hud->_noteButton->gameObject()->ActiveSelf());
    hud->_noteButton->onClick.Raise();
    ASSERT_TRUE(hud->notePanel->ActiveSelf());
    const std::string code = hud->notePanelText->text;
    EXPECT_EQ(code, lock->CodeString());
    ASSERT_EQ(code.size(), 4u);
    hud->closeNotePanel->onClick.Raise();
    EXPECT_FALSE(hud->notePanel->ActiveSelf());
    // At the code-lock door: the lock opens the keypad, the code typed on it opens the door.
    Player()->SetPosition(lock->node().Position() + Vector3(1.0f, -0.4f, 0));
    LookAt(lock->node().Position());
    ASSERT_EQ(PlayerRaycaster::_findedItem.Get(), lock->gameObject());
    PressDoorButton();
    ASSERT_TRUE(hud->codeLockPanel->ActiveSelf());
    test::TypeOnKeypad(code);
    EXPECT_FALSE(hud->codeLockPanel->ActiveSelf());
    EXPECT_FALSE(door->boltLocked);
    EXPECT_TRUE(test::Traced("unlock", "\"device\":\"code_lock\""));
    StepSeconds(1.6f);
    EXPECT_FALSE(lock->gameObject()->ActiveSelf()) << "the padlock fell and is gone";
    // Now the door itself opens at the door button.
    LookAt(door->node().Position() + door->node().TransformDirection({0.7f, 1.0f, 0}));
    ASSERT_EQ(PlayerRaycaster::_findedItem.Get(), door->gameObject());
    PressDoorButton();
    engine.StepUntil([door] { return door->opened; }, 120);
    EXPECT_TRUE(door->opened);
}

struct KeypadArrival {
    const char* name;
    const char* from;
    bool solved;
};

class Level2Arrival : public ::testing::TestWithParam<KeypadArrival> {};

TEST_P(Level2Arrival, TheKeypadLockIsSolvedOnlyWhenHeComesThroughTheCellar) {
    const KeypadArrival& c = GetParam();
    test::LevelSession session;
    ASSERT_TRUE(session.prefsOpen);
    SceneController::preSceneName = c.from;
    SceneController::catchUp = false;
    Engine engine;
    ASSERT_TRUE(test::LoadScene(engine, ConstNames::LEVEL_2));
    engine.StepFrames(5);
    SceneObject* lock = engine.Find("BasementCodeLock", true);
    Doors* door = engine.Find("BasementCodeDoor", true)->GetComponent<Doors>();
    ASSERT_TRUE(lock && door);
    EXPECT_EQ(!door->boltLocked, c.solved);
    EXPECT_EQ(!lock->ActiveSelf(), c.solved);
    SceneObject* spawn = engine.Find("Level2Spawn", true);
    const float fromSpawn =
        Vector3::Distance(PlayerController::_playerTransform->Position(), spawn->node.Position());
    EXPECT_EQ(fromSpawn < 0.3f, c.solved) << "he starts at the stairs only when he came down them";
    SceneController::preSceneName.clear();
}

INSTANTIATE_TEST_SUITE_P(From, Level2Arrival,
                         ::testing::Values(KeypadArrival{"TheMenu", "MainMenu", false},
                                           KeypadArrival{"TheFirstLevel", "SimpleGameLevel", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The first day after the neighbour came out once (quest 3): he chases.
struct NeighbourAtDoors : MechanismsLevel {
    void SetUp() override {
        quest = 3;
        MechanismsLevel::SetUp();
    }
    // He runs after the player, who stands at `at`.
    EnemyController* ChaseFrom(Vector3 neighbourAt, Vector3 playerAt) {
        EnemyController* n = EnemyController::Instance;
        EXPECT_NE(n, nullptr);
        Player()->SetPosition(playerAt);
        PlayerData::_playerPosition = PlayerData::_lastSightPosition = playerAt;
        n->NavAgent->Warp(neighbourAt);
        n->SetState(std::make_shared<ChasePlayerState>(n));
        engine.Step();
        n->NavAgent->SetDestination(playerAt);
        return n;
    }
};

TEST_F(NeighbourAtDoors, ChasingHeOpensAClosedDoorByWalkingThroughItAndBrakesThere) {
    Doors* door = Get<Doors>("Door1");
    ASSERT_TRUE(door && !door->opened && !door->boltLocked);
    EnemyController* n = ChaseFrom({1.5f, 0.1f, 28}, {0.5f, 0.8f, 19});
    ASSERT_EQ(QuestController::ActiveQuestNumber(), 3);
    const bool out = engine.StepUntil([n] { return n->node().Position().z < 23; }, 60 * 15);
    EXPECT_TRUE(out) << "he is at " << n->node().Position().x << ", " << n->node().Position().z;
    EXPECT_TRUE(
        test::Traced("door_move", "\"name\":\"Door1\",\"kind\":\"door\",\"open\":true,\"by\":\"neighbor\""));
    EXPECT_TRUE(test::Traced("enemy_brake", "neighbor"));
}

TEST_F(NeighbourAtDoors, ABoltedDoorThatIsNoGateStopsHisPath) {
    Doors* door = Get<Doors>("CodeLockDoor");
    ASSERT_TRUE(door && door->boltLocked && !door->isGate);
    const Vector3 inCellarRoom{-5.5f, 0.8f, 26.2f};
    EnemyController* n = ChaseFrom({0, 0.1f, 27}, inCellarRoom);
    NavMeshPath path;
    n->NavAgent->CalculatePath(inCellarRoom, path);
    EXPECT_NE(path.status, NavMeshPathStatus::PathComplete) << "the bolted door carves the way shut";
    auto inTheRoom = [n] {
        const Vector3 p = n->node().Position();
        return p.x < -3.1f && p.x > -7.9f && p.z > 24.1f && p.z < 28.4f;
    };
    bool gotIn = engine.StepUntil(inTheRoom, 60 * 8);
    EXPECT_FALSE(door->opened || door->onProcess);
    EXPECT_FALSE(gotIn) << "he gets no further than the nearest point outside the room";
    // Once its lock is open his way is clear.
    door->gameObject()->node.Find("CodeLock")->Owner().GetComponent<BoltController>()->isCodeLock = false;
    door->boltLocked = false;
    door->DisableNavMeshObstacle();
    engine.StepFrames(2);
    n->NavAgent->CalculatePath(inCellarRoom, path);
    EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
}

}  // namespace
