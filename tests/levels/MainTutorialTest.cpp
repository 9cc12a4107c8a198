// The main tutorial in the shipped first level: its shortcuts, its guards and its end, each a
// case on the level as a continued game would load it.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "game/foundation/ConstNames.h"
#include "game/foundation/PreferenceFlags.h"
#include "game/inventory/Inventory.h"
#include "game/inventory/InventoryItem.h"
#include "game/inventory/UIInventorySlot.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerRaycaster.h"
#include "game/quests/QuestController.h"
#include "game/quests/TutorialArrow.h"
#include "game/quests/TutorialHighlight.h"
#include "game/quests/TutorialText.h"
#include "game/story/MainTutorial.h"
#include "game/story/QuestKinds.h"
#include "game/world/BrokenGlass.h"
#include "platform/core/Engine.h"
#include "platform/core/EventTrace.h"
#include "platform/core/LevelContext.h"
#include "platform/core/Node.h"
#include "platform/core/SceneObject.h"
#include "platform/input/Input.h"
#include "platform/io/SceneManager.h"
#include "platform/physics/CharacterController.h"
#include "platform/storage/PlayerPrefs.h"
#include "support/LevelSession.h"

using namespace qm;

namespace {

struct MainTutorialLevel : ::testing::Test {
    test::LevelSession session;
    std::unique_ptr<Engine> engine;

    // The first level as a continued game, the tutorial past its opening hints at `phase`.
    void Load(int phase, int quest = 2, bool keepStore = false) {
        engine.reset();
        engine = std::make_unique<Engine>();
        if (!keepStore) PlayerPrefs::DeleteAll();
        PlayerPrefs::SetInt(ConstNames::CURRENT_QUEST, quest);
        PlayerPrefs::SetInt(ConstNames::CURRENT_CHAPTER, 1);
        PlayerPrefs::SetInt(ConstNames::TUTORIAL, 2);
        PlayerPrefs::SetInt("MainTutorialPhase", phase);
        test::LevelSession::InstallSystems(*engine);
        EventTrace::Capture();
        std::string err;
        ASSERT_TRUE(SceneManager::LoadSceneNow(*engine, ConstNames::LEVEL_1, &err)) << err;
        engine->StepFrames(5);
    }
    void TearDown() override {
        EventTrace::Close();
        PlayerController::_objInHands = nullptr;
        PlayerRaycaster::_findedItem = nullptr;
    }
    MainTutorial& Tutorial() { return *engine->Context().Get<MainTutorial>(); }
    int Phase() { return MainTutorial::CurrentPhase(); }
    std::string ArrowTarget() {
        TutorialArrow* arrow = Tutorial().tutorailArrow.Get();
        return arrow && arrow->Shown() && arrow->target ? arrow->target->name : "";
    }
    void Place(float x, float z) {
        PlayerController* p = PlayerController::_playerController;
        p->node().SetPosition({x, 0.8f, z});
        p->bodyCapsule->Refresh();
        engine->StepFrames(3);
    }
    int Count(const std::string& a, const std::string& b = "") {
        int n = 0;
        for (const std::string& l : EventTrace::Captured())
            n += l.find(a) != std::string::npos && l.find(b) != std::string::npos;
        return n;
    }
};

TEST_F(MainTutorialLevel, ShortcutsSkipWhatIsAlreadyDone) {
    struct Case {
        const char* what;
        int phase;
        bool bottleDone;  // "BottleHintShowed" = 1
        bool paneBroken;  // a counted pane broken before the yard
        bool keyHeld;     // the gate key in the inventory, then a restart
        int expectPhase;
        const char* expectArrow;
    } cases[] = {
        {"into the yard: the bottle", 5, false, false, false, 6, "Bottle (1)"},
        {"into the yard, the bottle done: the panes", 5, true, false, false, 7, "Window_F1_W"},
        {"a counted pane broken: the key", 5, false, true, false, 8, "GateKey"},
        {"restarted in phase 8, the key held: the gate lock", 8, false, false, true, 9, "FirstGateLock"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Load(c.phase);
        if (c.bottleDone) PlayerPrefs::SetInt(ConstNames::BOTTLE_HINT_SHOWED, 1);
        if (c.keyHeld) {
            auto* key = engine->Find("GateKey")->GetComponent<InventoryItem>();
            ASSERT_TRUE(Inventory::Instance->AddToInventory(*key, false));
            Load(c.phase, 2, true);  // the level again, from its saved inventory
            ASSERT_TRUE(Inventory::Instance->SlotHolding("GateKey"));
        }
        if (c.paneBroken) engine->Find("Window_F1_W")->GetComponent<BrokenGlass>()->Break();
        if (!c.keyHeld && !c.paneBroken) Place(-14, 3);  // over the fence, into the yard
        engine->StepFrames(2);
        EXPECT_EQ(Phase(), c.expectPhase);
        EXPECT_EQ(ArrowTarget(), c.expectArrow);
        if (c.expectPhase == 7) {
            EXPECT_TRUE(TutorialHighlight::IsOn(engine->Find("Window_F1_W")));
        }
        // A tap only drops the bottle a step away: while the window waits, hold to throw hard.
        EXPECT_EQ(engine->Find("ThrowHint", true)->ActiveSelf(), c.expectPhase == 7);
    }
}

TEST_F(MainTutorialLevel, TheGateLockStepTakesTheGateKeyOnAnyLock) {
    struct Case {
        const char* lock;  // what the look ray found when the lock button was pressed
        bool keyInHand;
        int expectPhase;
    } cases[] = {
        {"FirstGateLock", false, 10},  // the lock the arrow shows
        {"GateNightLock", true, 10},   // another lock, the gate key in hand
        {"GateNightLock", false, 9},   // another lock, empty hands: not this step
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lock + std::string(c.keyInHand ? " with the key" : ""));
        Load(9);
        ASSERT_EQ(ArrowTarget(), "FirstGateLock");
        PlayerRaycaster::_findedItem = engine->Find(c.lock, true);
        PlayerController::_objInHands = c.keyInHand ? engine->Find("GateKey") : nullptr;
        PlayerController::LockClick.Raise();
        EXPECT_EQ(Phase(), c.expectPhase);
        EXPECT_EQ(TutorialHighlight::IsOn(engine->Find("FirstGateLock")), c.expectPhase == 9);
    }
}

TEST_F(MainTutorialLevel, LeavingTheYardInTheLastPhaseStartsTheWayHome) {
    Load(11);
    EXPECT_EQ(QuestController::ActiveQuestNumber(), 3) << "resumed at the home door: the escape";
    Place(-5, 5);
    Place(-5, -20);  // out over the fence
    EXPECT_EQ(QuestController::ActiveQuestNumber(), 4);
    EXPECT_EQ(ArrowTarget(), "MyDoor");
    EXPECT_TRUE(TutorialHighlight::IsOn(engine->Find("MyDoor")));
    EXPECT_EQ(Tutorial().mainTextHint->Key(), "TUTOR_GO_HOME");
}

TEST_F(MainTutorialLevel, TheNearestGuideZoneWithinFiftyUnitsElseTheGateZone) {
    Load(0);
    const auto& points = Tutorial().tutorialPoints;
    struct Case {
        Vector3 player;
        const char* zone;
    } cases[] = {{{0, 0, -13}, "GuideGate"}, {{-10, 0, 20}, "GuideWest"}, {{0, 0, 200}, "GateZone"}};
    for (const Case& c : cases) EXPECT_EQ(MainTutorial::NearestGuideZone(points, c.player)->name, c.zone);
    const auto& panes = Tutorial().glassesOutline;
    EXPECT_EQ(MainTutorial::NearestPane(panes, {-6, 0, 40})->name, "BrokenGlass (8)");
    EXPECT_EQ(MainTutorial::NearestPane(panes, {0, 0, 200})->name, "Window_F1_W") << "none near: the first";

    // The window's step, with the player far from every guide zone, aims at point 0.
    PlayerPrefs::SetInt("MainTutorialPhase", 9);
    Place(50, 50);
    Tutorial().ShowMonitorWindowHint();
    EXPECT_EQ(ArrowTarget(), "GateZone");
    EXPECT_TRUE(engine->Find("GateZone")->ActiveSelf());
}

TEST_F(MainTutorialLevel, OnceFinishedNoStepShowsAnythingButTheTaskHintOnce) {
    PlayerPrefs::DeleteAll();
    PreferenceFlags::SetBool(ConstNames::MAIN_TUTORIAL, true);
    Load(6, 2, true);
    PlayerPrefs::SetInt(ConstNames::TUTORIAL, 1);  // would start the opening hints
    MainTutorial& t = Tutorial();
    for (auto step :
         {&MainTutorial::ShowGateZoneHint, &MainTutorial::PressToActivateGates, &MainTutorial::ShowBoxZone,
          &MainTutorial::HideBoxZone, &MainTutorial::ShowDropBoxHint, &MainTutorial::ShowJumpHint,
          &MainTutorial::ShowBottleHint, &MainTutorial::ShowGlasses, &MainTutorial::HideGlassHint,
          &MainTutorial::ShowKeyHint, &MainTutorial::ShowGateLockHint, &MainTutorial::ShowMonitorWindowHint,
          &MainTutorial::HideMonitorWindowHint, &MainTutorial::ShowMyHomeDoor,
          &MainTutorial::ShowMyHomeDoorHard, &MainTutorial::HideMyHomeDoor,
          &MainTutorial::EnablePushPullHint})
        (t.*step)();
    Place(-14, 3);
    engine->StepFrames(60);
    EXPECT_EQ(Count("\"tutorial_arrow\""), 0);
    EXPECT_EQ(Count("\"highlight\""), 0);
    EXPECT_EQ(Count("\"tutorial_phase\""), 0);
    EXPECT_EQ(Count("\"hint_shown\"", "\"shown\":true"), 1)
        << "only the task-list hint, at the level's quest start";
    EXPECT_EQ(Count("\"key\":\"TaskHint\",\"text\":\"\",\"shown\":true"), 1);
    QuestKinds::Start(3, false);
    EXPECT_EQ(Count("\"key\":\"TaskHint\",\"text\":\"\",\"shown\":true"), 1) << "shown once";
}

TEST_F(MainTutorialLevel, WithTheJoystickHintDoneNoOpeningHintShows) {
    Load(0, 0);
    engine->StepFrames(60 * 10);
    EXPECT_EQ(Count("\"key\":\"JoyHint\""), 0);
    EXPECT_EQ(Count("\"key\":\"CamMoveHint\""), 0);
    EXPECT_EQ(QuestController::ActiveQuestNumber(), 0) << "the quest controller starts the chain alone";
}

// After the tutorial: the task-list hint closed, the first run shows the hearing hint, which
// goes 5 s after he walks again and does not come back.
TEST_F(MainTutorialLevel, TheHearingHintShowsOnceAfterTheTaskHintIsClosed) {
    PlayerPrefs::DeleteAll();
    PreferenceFlags::SetBool(ConstNames::MAIN_TUTORIAL, true);
    Load(11, 5, true);
    SceneObject* hearing = engine->Find("HearingHint", true);
    ASSERT_TRUE(hearing);
    auto run = [&](float stick, int frames) {
        Input::SetScriptedAxis("Vertical", stick);
        engine->StepFrames(frames);
    };
    run(1, 30);
    EXPECT_FALSE(hearing->ActiveSelf()) << "not before the task-list hint is closed";
    Tutorial().TaskHintDisabler();
    run(0.3f, 10);
    run(1, 30);
    EXPECT_TRUE(hearing->ActiveSelf());
    run(0.3f, 60 * 4);
    EXPECT_TRUE(hearing->ActiveSelf()) << "kept for 5 s after the last running frame";
    run(0.3f, 60 * 2);
    EXPECT_FALSE(hearing->ActiveSelf());
    run(1, 30);
    EXPECT_FALSE(hearing->ActiveSelf()) << "once only";
    Input::SetScriptedAxis("Vertical", 0);
}

}  // namespace

namespace {

// The first thing taken pulses the strip's first slot (the slot hint), until a slot is tapped.
TEST_F(MainTutorialLevel, TheFirstThingTakenPulsesItsSlot) {
    Load(5);
    auto* key = engine->Find("GateKey")->GetComponent<InventoryItem>();
    ASSERT_TRUE(Inventory::Instance->AddToInventory(*key, false));
    SceneObject* slot = Inventory::Instance->FirstActiveSlot()
                            ? Inventory::Instance->FirstActiveSlot()->gameObject()
                            : nullptr;
    ASSERT_NE(slot, nullptr) << "the key's slot shows";
    float widest = 1;
    for (int f = 0; f < 60; ++f) {
        engine->Step();
        widest = std::max(widest, slot->node.LocalScale().x);
    }
    EXPECT_GT(widest, 1.02f) << "the slot pulses";
}

}  // namespace

namespace {

// Caught on the way home, he restarts at quest 4 with the tutorial in its last phase: the
// resumed step shows the way home again and leaves the chain where it was.
TEST_F(MainTutorialLevel, ResumedOnTheWayHomeTheQuestStaysWhereItWas) {
    Load(11, 4);
    engine->StepFrames(10);
    EXPECT_EQ(Phase(), 11);
    EXPECT_EQ(QuestKinds::Running(), 4);
    EXPECT_EQ(ArrowTarget().empty(), false);
}

}  // namespace
