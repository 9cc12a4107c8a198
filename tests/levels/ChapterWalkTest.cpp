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
#include "game/hud/CodeLockButton.h"
#include "game/hud/CodeLockPanel.h"
#include "game/hud/UIElementsController.h"
#include "game/inventory/Inventory.h"
#include "game/inventory/UIInventorySlot.h"
#include "game/player/FirstPersonController.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerRaycaster.h"
#include "game/puzzle/Puzzle.h"
#include "game/puzzle/play/GameController.h"
#include "game/puzzle/play/PuzzleController.h"
#include "game/quests/QuestController.h"
#include "game/services/AdsManagerNew.h"
#include "game/world/Doors.h"
#include "platform/core/Engine.h"
#include "platform/core/EventTrace.h"
#include "platform/core/Node.h"
#include "platform/core/SceneObject.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/io/SceneManager.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "support/LevelSession.h"
#include "support/PuzzleScript.h"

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
        bool lost = false;  // the scene was reloaded under him (a capture's restart)
        const bool arrived = engine.StepUntil(
            [&] {
                if (!Player()) return lost = true;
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
        return arrived && !lost;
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
        if (!Player()) return "no player in the scene\n" + Trace();
        std::string out = "player at " + std::to_string(Player()->Position().x) + ", " +
                          std::to_string(Player()->Position().z) + " walker " +
                          std::to_string(PlayerController::fpsController->Enabled()) + " control off " +
                          std::to_string(PlayerController::_playerController->controlDisabled) + "\n";
        return out + Trace();
    }
    std::string Trace() {
        std::string out;
        for (const std::string& l : EventTrace::Captured())
            if (l.find("noise") == std::string::npos && l.find("interact_button") == std::string::npos)
                out += l + "\n";
        return out;
    }
    Vector3 At(const char* name) { return engine.Find(name, true)->node.Position(); }
    bool Traced(const char* event, const std::string& with = "") {
        for (const std::string& l : EventTrace::Captured())
            if (l.find(std::string("\"event\":\"") + event + "\"") != std::string::npos &&
                l.find(with) != std::string::npos)
                return true;
        return false;
    }
    bool GameOver() { return Traced("game_over", "\"stage\":\"panel\""); }
    // Looks at a pickup and presses the take button.
    bool Take(const char* name) {
        SceneObject* o = engine.Find(name, true);
        if (!o) return false;
        LookAt(o->node.Position());
        if (PlayerRaycaster::_findedItem.Get() != o) return false;
        const bool pressed = Press(Hud()._pushPullButton);
        engine.StepFrames(2);
        return pressed && Inventory::Instance->SlotHolding(name);
    }
    // Taps the slot holding `name`: the item comes into the hand.
    bool FromSlot(const char* name) {
        UIInventorySlot* slot = Inventory::Instance->SlotHolding(name);
        if (!slot || !slot->Shown()) return false;
        slot->Tap();
        engine.StepFrames(2);
        SceneObject* held = PlayerController::_objInHands.Get();
        return held && held->name == name;
    }
    // Reads the note in view through the note button and closes the panel again.
    std::string ReadNote(const char* name) {
        LookAt(At(name));
        if (!Press(Hud()._noteButton)) return "";
        const std::string text = Hud().notePanelText->text;
        Press(Hud().closeNotePanel);
        return text;
    }
    // Opens the keypad at the lock in view and types the code on it.
    bool TypeCode(const char* lock, const std::string& code) {
        LookAt(At(lock));
        if (!Press(Hud()._doorInteract) || !Hud().codeLockPanel->ActiveSelf()) return false;
        for (char c : code) {
            CodeLockPanel::currentButtonValue = c - '0';
            CodeLockButton::codeButtonClick.Raise();
        }
        CodeLockPanel::currentButtonValue = CodeLockButton::kEnter;
        CodeLockButton::codeButtonClick.Raise();
        engine.StepFrames(2);
        return !Hud().codeLockPanel->ActiveSelf();
    }
    // Looks at the door's leaf and presses the door button until it stands open.
    bool OpenDoor(const char* name) {
        Doors* door = engine.Find(name, true)->GetComponent<Doors>();
        LookAt(door->node().Position() + door->node().TransformDirection({0.7f, 1.0f, 0}));
        if (!Press(Hud()._doorInteract)) return false;
        const bool open = engine.StepUntil([door] { return door->opened; }, 120);
        engine.StepFrames(90);  // the leaf swings
        return open;
    }
    // Clears the puzzle screen's board with one finger, the way it is solved.
    bool SolvePuzzle() {
        PuzzleController* puzzle = PuzzleController::Instance.Get();
        if (!puzzle || !puzzle->IsOpen()) return false;
        engine.Step();
        GameController* gc = GameController::GameControllerObj.Get();
        const std::vector<Board> path = Puzzle::FindSolutionBFS(GameController::GameBoard)->ToArray();
        std::string err;
        if (!InputSystem::Get()->LoadScript(test::PuzzleScriptFor(path, *gc), &err, "walk")) return false;
        return engine.StepUntil([&] { return !puzzle->IsOpen(); }, int(path.size()) * 2 * 60 + 600);
    }
    // Waits (out of sight) until the neighbour's round has taken him to a back room or upstairs,
    // the longest way from his front door.
    bool WaitForNeighbourAtTheBack(float seconds = 240) {
        return engine.StepUntil(
            [&] {
                EnemyController* n = EnemyController::Instance;
                if (!n) return true;  // the scene went (a capture): the next step says so
                const Vector3 at = n->node().Position();
                return (at.y > 2 || at.z > 33) && n->_state != EnemyState::ChasePlayer;
            },
            int(seconds * 60));
    }
    void PrintQuestEvents(int first, int last) {
        std::vector<std::string> quests;
        for (const std::string& l : EventTrace::Captured())
            if (l.find("\"event\":\"quest_") != std::string::npos ||
                l.find("\"event\":\"chapter_start\"") != std::string::npos ||
                l.find("\"event\":\"game_over\"") != std::string::npos)
                quests.push_back(l);
        for (const std::string& l : quests) std::printf("%s\n", l.c_str());
        for (int q = first; q <= last; ++q) {
            const std::string start = "\"event\":\"quest_start\",\"quest\":" + std::to_string(q) + ",";
            bool seen = false;
            for (const std::string& l : quests) seen = seen || l.find(start) != std::string::npos;
            EXPECT_TRUE(seen) << "quest " << q << " never started";
        }
    }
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

// Chapter 2's first quest: night has fallen and the gate is locked, so he crawls under the
// fence again and gets into the house by its front door (quest 5), crossing the porch
// camera's watch too quickly for its alarm.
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
    // The night set the neighbour's traps (by the shed and on the yard's east side), off his
    // straight way up the yard.
    ASSERT_TRUE(Traced("enemy_trap", "\"point\":0")) << Dump();
    // By the fence he waits for the neighbour's round to take him to the back of his house.
    ASSERT_TRUE(WaitForNeighbourAtTheBack()) << Dump();
    ASSERT_TRUE(WalkTo({-4, 0, 18}, 0.5f)) << Dump();
    ASSERT_TRUE(WalkTo({0, 0, 22.6f}, 0.5f)) << Dump();
    EXPECT_FALSE(Traced("trap_fired")) << Dump();
    EXPECT_FALSE(Traced("camera_lamp", "Red")) << Dump();
    Doors* front = engine.Find("Door1")->GetComponent<Doors>();
    LookAt(front->node().Position() + Vector3(0.7f, 1.1f, 0));
    ASSERT_TRUE(Press(Hud()._doorInteract));
    ASSERT_TRUE(engine.StepUntil([&] { return front->opened; }, 120));
    engine.StepFrames(90);  // the door swings in
    ASSERT_TRUE(WalkTo({0.3f, 0, 26.2f}, 0.5f)) << Dump();
    EXPECT_EQ(Quest(), 6) << Dump();
}

// Chapter 3 from the basement to the portal: the pipe gate and its valve, the keypad door
// and the turret's button, the alien key through its puzzle, the stairs to the gallery, the
// levers, the cutters at the field's panel and the key at the portal's switch.
TEST_F(ChapterWalk, FromTheBasementThroughTheLaboratoryIntoThePortal) {
    std::string err;
    ASSERT_TRUE(SceneManager::LoadSceneNow(engine, ConstNames::LEVEL_2, &err)) << err;
    EventTrace::Capture();
    engine.StepFrames(30);
    ASSERT_EQ(Quest(), 8);
    EXPECT_EQ(PlayerPrefs::GetInt(ConstNames::CURRENT_CHAPTER), 3);
    // Quest 8: the gate he keeps shut; quest 9: the valve on its shelf.
    ASSERT_TRUE(WalkTo({2.6f, 0, 2.0f}));
    ASSERT_TRUE(WalkTo({3, 0, 4.3f}));
    ASSERT_EQ(Quest(), 9);
    ASSERT_TRUE(WalkTo({4.3f, 0, 0}));
    ASSERT_TRUE(Take("Water Valve"));
    ASSERT_EQ(Quest(), 10) << Dump();

    // Quest 10: the code on the crate's note opens the keypad door; past it the turret's
    // button on the wall, then across to the laboratory's middle.
    ASSERT_TRUE(WalkTo({-3.6f, 0, 0.4f}));
    const std::string code = ReadNote("BasementCodeNote");
    ASSERT_EQ(code.size(), 4u) << Dump();
    ASSERT_TRUE(WalkTo({-2.5f, 0, 4.8f}));
    ASSERT_TRUE(TypeCode("BasementCodeLock", code));
    ASSERT_TRUE(OpenDoor("BasementCodeDoor"));
    ASSERT_TRUE(WalkTo({-3.0f, 0, 5.2f}));
    ASSERT_TRUE(WalkTo({-3.0f, 0, 7.4f})) << Dump();
    ASSERT_TRUE(WalkTo({-4.6f, 0, 7.4f}));
    LookAt(At("LabTurretButton"));
    ASSERT_EQ(PlayerRaycaster::_findedItem.Get(), engine.Find("LabTurretButton"));
    ASSERT_TRUE(Press(Hud()._doorInteract));
    ASSERT_TRUE(WalkTo({-1.2f, 0, 9.9f}));
    ASSERT_TRUE(Take("Nippers"));  // for the field later
    ASSERT_TRUE(WalkTo({0.9f, 0, 10.0f}));
    ASSERT_TRUE(Take("AlienKey"));
    ASSERT_TRUE(WalkTo({-1.6f, 0, 10.0f}));
    ASSERT_TRUE(WalkTo({-1.6f, 0, 14.5f})) << Dump();
    ASSERT_EQ(Quest(), 11) << Dump();

    // Quest 11: the key out of its slot and held to the laboratory's panel; the puzzle.
    ASSERT_TRUE(WalkTo({9.0f, 0, 13.0f}));
    ASSERT_TRUE(FromSlot("AlienKey"));
    LookAt(At("LabPanel"));
    ASSERT_TRUE(Press(Hud()._doorInteract));
    ASSERT_TRUE(SolvePuzzle());
    ASSERT_EQ(Quest(), 12) << Dump();

    // Quest 12: the switch raises the stairs, and up they go to the gallery.
    ASSERT_TRUE(WalkTo({6.0f, 0, 15.0f}));
    ASSERT_TRUE(WalkTo({-4.8f, 0, 12.3f})) << Dump();
    LookAt(At("StairsSwitch"));
    ASSERT_EQ(PlayerRaycaster::_findedItem.Get(), engine.Find("StairsSwitch"));
    ASSERT_TRUE(Press(Hud()._doorInteract));
    engine.StepFrames(60 * 4);
    ASSERT_TRUE(WalkTo({-3.0f, 0, 10.6f})) << Dump();
    ASSERT_TRUE(WalkTo({-3.0f, 0, 17.5f})) << Dump();
    ASSERT_EQ(Quest(), 13) << Dump();

    // Quest 13: the levers lower the barrier before the field (he tries them until it goes:
    // three levers, every setting in turn), then the cutters at the field's panel.
    ASSERT_TRUE(WalkTo({0, 0, 21.0f}));
    SceneObject* barrier = engine.Find("LeverBarrier", true);
    for (int lever : {0, 1, 0, 2, 0, 1, 0}) {
        if (!barrier->ActiveSelf()) break;
        const std::string name = "Lever" + std::to_string(lever + 1);
        LookAt(At(name.c_str()));
        ASSERT_EQ(PlayerRaycaster::_findedItem.Get(), engine.Find(name)) << name;
        ASSERT_TRUE(Press(Hud()._doorInteract));
        engine.StepFrames(60);
    }
    ASSERT_FALSE(barrier->ActiveSelf()) << "no setting of the levers lowers the barrier";
    ASSERT_TRUE(WalkTo({-6.0f, 0, 21.0f})) << Dump();
    ASSERT_TRUE(FromSlot("Nippers"));
    LookAt(At("FieldPanel"));
    ASSERT_TRUE(Press(Hud()._doorInteract));
    engine.StepFrames(10);
    ASSERT_EQ(Quest(), 14) << Dump();

    // Quest 14: the activated key powers the portal, and in he steps.
    ASSERT_TRUE(FromSlot("AlienKeyActivated"));
    ASSERT_TRUE(WalkTo({-8.4f, 0, 21.0f})) << Dump();
    LookAt(At("PortalSwitch"));
    ASSERT_TRUE(Press(Hud()._doorInteract));
    engine.StepFrames(60);
    ASSERT_TRUE(engine.Find("PortalTrigger", true)->ActiveSelf());
    WalkTo({-9.2f, 0, 19.0f}, 0.5f, 10);  // the portal takes his controls as he steps in
    ASSERT_TRUE(Traced("quest_kind", "portal_entered")) << Dump();
    ASSERT_TRUE(engine.StepUntil([&] { return GameOver(); }, 60 * 20)) << Dump();
    PrintQuestEvents(8, 14);
}

}  // namespace
