/*
 * Works the level's machinery by calling the methods a press or a shot would reach: levers, an
 * elevator, switches, fields, valves, panels, shock locks and level exits. Timed effects are run
 * by stepping the engine to just before or just after their moment, and results are read from
 * active flags, positions and traced events. Where a key or tool matters, the variable held says
 * what is in the hand. The exit tests also go through static scene state and stored preferences,
 * which they set first and clear afterwards.
 */
#include "WorldFixture.h"
#include "game/foundation/ConstNames.h"
#include "game/foundation/SceneController.h"
#include "game/world/AlienKeyPanel.h"
#include "game/world/AlienLock.h"
#include "game/world/DoorNextLevel.h"
#include "game/world/DoorVertical.h"
#include "game/world/ElectricField.h"
#include "game/world/ElectronicLockHelper.h"
#include "game/world/Elevetor.h"
#include "game/world/Leverage.h"
#include "game/world/PortalBtn.h"
#include "game/world/RandomLeverage.h"
#include "game/world/WorldInventory.h"
#include "platform/core/LevelContext.h"

using namespace qm;
using qm::test::WorldFixture;

namespace {

struct MachinesTest : WorldFixture {};

TEST_F(MachinesTest, LeverCombinationDrawnAllOffIsCorrectedAndFollowsEveryMove) {
    SceneObject* barrier = Thing("Barrier");
    SceneObject* o = engine.CreateDormant("LeverRow");
    auto* puzzle = o->AddComponent<RandomLeverage>();
    std::vector<Leverage*> levers;
    for (int i = 0; i < 3; ++i) {
        // The levers hang under the dormant row and are listed in the puzzle before anything
        // wakes, so activating the row starts the puzzle with its full set.
        SceneObject* l = engine.CreateDormant("Lever" + std::to_string(i), o);
        levers.push_back(l->AddComponent<Leverage>());
        puzzle->leverage.emplace_back(levers.back());
    }
    puzzle->door = barrier;
    engine.Activate(o);
    engine.Step();
    // A value of at least 0.5 means on, so 0.1, 0.49 and 0.2 all give off. That would be solved
    // before anyone touched a lever, so the first is turned on instead.
    puzzle->Draw(0.1f, 0.49f, 0.2f);
    EXPECT_EQ(puzzle->on, (std::array<bool, 3>{true, false, false}));
    // Checks the edges: exactly 0.5 counts as on, 0.0 as off and 1.0 as on.
    puzzle->Draw(0.5f, 0.0f, 1.0f);
    EXPECT_EQ(puzzle->on, (std::array<bool, 3>{true, false, true}));
    // All off again, so the combination to find becomes on, off, off.
    puzzle->Draw(0, 0, 0);
    levers[1]->Use();  // wrong
    EXPECT_TRUE(barrier->ActiveSelf());
    levers[1]->Use();
    levers[0]->Use();  // now on, off, off: right
    EXPECT_FALSE(barrier->ActiveSelf());
    EXPECT_TRUE(puzzle->openDoor);
    levers[2]->Use();  // away from it again: the passage closes
    EXPECT_TRUE(barrier->ActiveSelf());
    // Four calls to Use, one line each, whether or not the move changed the passage.
    EXPECT_EQ(Events("lever").size(), 4u);
}

TEST_F(MachinesTest, ElevatorRidesFourSecondsAndIgnoresTheOtherButtonMeanwhile) {
    SceneObject* platform = Thing("Platform");
    auto* rb = platform->AddComponent<Rigidbody>();
    rb->SetIsKinematic(true);
    auto* below = Thing("ButtonDown")->AddComponent<Elevetor>();
    auto* above = Thing("ButtonUp")->AddComponent<Elevetor>();
    // Both buttons move the same platform and know each other, which lets one see that the other
    // has started a ride.
    below->otherBtn = above;
    above->otherBtn = below;
    below->elevatorTransfrom = above->elevatorTransfrom = rb;
    below->UseElevator();
    StepSeconds(1);
    above->UseElevator();  // moving: nothing
    EXPECT_EQ(Events("elevator").size(), 1u);
    // Together with the first second this makes 4.05, just past the four-second ride of 2 units.
    StepSeconds(3.05f);
    EXPECT_TRUE(below->up && above->up);
    EXPECT_FALSE(below->inProces || above->inProces);
    EXPECT_NEAR(platform->node.Position().y, 2, 1e-4);
    // The upper button now sends the platform down: the direction follows from the shared up
    // state, not from which button is pressed.
    above->UseElevator();
    StepSeconds(4.1f);
    EXPECT_FALSE(below->up);
    EXPECT_NEAR(platform->node.Position().y, 0, 1e-4);
}

TEST_F(MachinesTest, SwitchThatNeedsAKeyRefusesWithoutIt) {
    SceneObject* portal = Thing("PortalTrigger");
    portal->SetActive(false);
    auto* sw = Thing("PortalSwitch")->AddComponent<PortalBtn>();
    sw->portalTrigger = portal;
    sw->needKey = true;
    sw->key = Thing("Key Portal");
    // The argument is the wanted state, so passing !work makes each call a toggle.
    sw->TurnOnPortal(!sw->work);
    EXPECT_EQ(Events("popup", "\"key\":\"ACCES_DENEID\"").size(), 1u);
    EXPECT_FALSE(portal->ActiveSelf());
    EXPECT_FALSE(sw->work) << "a refused press leaves the switch as it was";
    // The key stays in the hand for both remaining presses, so the portal can be switched on and
    // then off again.
    held = sw->key.Get();
    sw->TurnOnPortal(!sw->work);
    EXPECT_TRUE(portal->ActiveSelf());
    sw->TurnOnPortal(!sw->work);
    EXPECT_FALSE(portal->ActiveSelf());
}

TEST_F(MachinesTest, ShotFieldIsDownFifteenSecondsCutFieldForGood) {
    SceneObject* field = Thing("Field");
    auto* panel = Thing("FieldPanel")->AddComponent<ElectricField>();
    panel->electricField = field;
    panel->cutters = Thing("Cutters");
    panel->TurnOffFieldForTime(ElectricField::kShotSeconds);
    EXPECT_FALSE(field->ActiveSelf());
    EXPECT_EQ(Events("popup", "FIELD_SHUTDOWN").size(), 1u);
    // 14.9 and then 0.2 seconds bracket the fifteen: still down at 14.9, back up at 15.1.
    StepSeconds(14.9f);
    EXPECT_FALSE(field->ActiveSelf());
    StepSeconds(0.2f);
    EXPECT_TRUE(field->ActiveSelf());
    // Empty hand, then something else: not cut.
    panel->TurnOffFieldForever();
    held = Thing("Apple");
    panel->TurnOffFieldForever();
    // One popup for the empty hand and one for the apple.
    EXPECT_EQ(Events("popup", "ELECTRO_FIELD").size(), 2u);
    EXPECT_TRUE(field->ActiveSelf());
    held = Thing("Cutters");  // any object of that name
    panel->TurnOffFieldForever();
    EXPECT_FALSE(field->ActiveSelf());
    // A shot normally brings the field back when its time is up; waiting 1.5 seconds after a
    // one-second shot shows that the cut overrides this timer.
    panel->TurnOffFieldForTime(1);
    StepSeconds(1.5f);
    EXPECT_FALSE(field->ActiveSelf()) << "a cut field does not come back after a shot";
}

TEST_F(MachinesTest, ValveGateRisesOnlyWithItsValveAndIgnoresTurnsWhileMoving) {
    SceneObject* gateObj = Thing("PipeGate");
    auto* gate = gateObj->AddComponent<DoorVertical>();
    gate->valve = Thing("Valve");
    gate->instaledValve = Thing("InstaledValve");
    // Turning comes before installing, so the gate can only ask for the valve.
    gate->UseValve();
    EXPECT_EQ(Events("popup", "NEED_VALVE").size(), 1u);
    gate->InstaleValve();  // not in the hand
    EXPECT_FALSE(gate->valveInstaled);
    held = gate->valve.Get();
    gate->InstaleValve();
    EXPECT_TRUE(gate->valveInstaled);
    gate->UseValve();
    StepSeconds(1);
    gate->UseValve();  // rising: nothing
    // 4.1 seconds since the first turn, enough for the rise of 2 units. Had the second turn been
    // taken, door_move would be traced twice.
    StepSeconds(3.1f);
    EXPECT_TRUE(gate->opened);
    EXPECT_NEAR(gateObj->node.Position().y, 2, 0.01f);
    EXPECT_EQ(Events("door_move", "valve_gate").size(), 1u);
}

TEST_F(MachinesTest, LaboratoryPanelActivatesTheAlienKeyOnce) {
    auto* panel = Thing("LabPanel")->AddComponent<AlienKeyPanel>();
    panel->alienKey = Thing("Alien Key");
    panel->alienKeyActivated = Thing("Alien Key Activated");
    // Counts the swaps without performing them, so the test itself has to put the activated key in
    // the hand before the third use.
    struct Swaps : WorldInventory {
        int count = 0;
        void SwapAlienKeys(SceneObject&, SceneObject&) override { ++count; }
        void HandOverValve(SceneObject&, Node&) override {}
    } swaps;
    engine.Context().Provide<WorldInventory>(swaps);
    panel->Use();
    EXPECT_EQ(Events("popup", "\"key\":\"NEED_KEY\"").size(), 1u);
    held = panel->alienKey.Get();
    panel->Use();
    EXPECT_EQ(Events("popup", "\"key\":\"KEY_ACTIVATED\"").size(), 1u);
    EXPECT_EQ(swaps.count, 1);
    held = panel->alienKeyActivated.Get();
    panel->Use();
    EXPECT_EQ(Events("popup", "\"key\":\"KEY_ACTIVATED_ALREADY\"").size(), 1u);
    EXPECT_EQ(swaps.count, 1);
    // The fixture's engine outlives this local object, so it must be withdrawn before the function
    // returns. An ASSERT placed above would return early and skip this.
    engine.Context().Withdraw<WorldInventory>(swaps);
}

TEST_F(MachinesTest, ShockerShotsOpenTheShockLockAndBreakTheElectronicLock) {
    Doors* lab = MakeDoor("LabDoor", {0, 0, 0});
    lab->boltLocked = true;
    lab->isDoor = true;
    SceneObject* readerObj = engine.CreateDormant("ShockLock", lab->gameObject());
    auto* reader = readerObj->AddComponent<AlienLock>();
    // The reader is handed its door explicitly, whereas the electronic lock below is only parented
    // to the one it holds.
    reader->parentDoor = lab;
    reader->shockerLock = true;
    engine.Activate(readerObj);
    Doors* monitor = MakeDoor("MonitorDoor", {5, 0, 0});
    monitor->boltLocked = true;
    SceneObject* lockObj = engine.CreateDormant("MonitorLock", monitor->gameObject());
    auto* rb = lockObj->AddComponent<Rigidbody>();
    // Kinematic keeps the lock hanging on the door; the check after the break expects this to be
    // switched off so that it falls.
    rb->SetIsKinematic(true);
    auto* electronic = lockObj->AddComponent<ElectronicLockHelper>();
    engine.Activate(lockObj);
    engine.StepFrames(2);
    reader->OpenDoorShocker();
    EXPECT_FALSE(lab->boltLocked);
    EXPECT_TRUE(lab->onProcess) << "the shot opens the door";
    electronic->OpenLock();
    // The electronic lock gives way with a delay: still bolted at 0.4 seconds, open at 0.6. The
    // shock reader above must act at once, with no step in between.
    StepSeconds(0.4f);
    EXPECT_TRUE(monitor->boltLocked);
    StepSeconds(0.2f);
    EXPECT_FALSE(monitor->boltLocked);
    EXPECT_FALSE(rb->IsKinematic()) << "it drops off";
    StepSeconds(3.1f);
    EXPECT_FALSE(lockObj->ActiveSelf());
    EXPECT_EQ(Events("unlock", "\"device\":\"electronic_lock\"").size(), 1u);
}

struct ExitCase {
    const char* name;
    const char* from;  // the scene that asked for the loading screen
    bool catchUp;
    bool placed;
};

class LevelExitArrivalTest : public WorldFixture, public ::testing::WithParamInterface<ExitCase> {};

TEST_P(LevelExitArrivalTest, PlacesThePlayerOnlyWhenHeCameThroughTheOtherExit) {
    const ExitCase& c = GetParam();
    // Set before the exit is activated, because it decides on arrival whether to place the player.
    // Both are static and would reach later tests, so they are reset at the end.
    SceneController::preSceneName = c.from;
    SceneController::catchUp = c.catchUp;
    SceneObject* spawn = Thing("CellarSpawn");
    spawn->node.SetPosition({1, 2, 3});
    SceneObject* door = engine.CreateDormant("CellarDoor");
    auto* exit = door->AddComponent<DoorNextLevel>();
    exit->spawn = &spawn->node;
    exit->nextLevelName = "Level_2";
    engine.Activate(door);
    engine.StepFrames(2);
    EXPECT_EQ(placements == 1, c.placed);
    if (c.placed) {
        EXPECT_EQ(placedAt, Vector3(1, 2, 3));
    }
    SceneController::preSceneName.clear();
    SceneController::catchUp = false;
}

// Only arriving from another level with catchUp false places the player. The same origin with
// catchUp true does not, nor does the menu or an empty name.
INSTANTIATE_TEST_SUITE_P(From, LevelExitArrivalTest,
                         ::testing::Values(ExitCase{"TheOtherLevel", "SimpleGameLevel", false, true},
                                           ExitCase{"TheMenu", "MainMenu", false, false},
                                           ExitCase{"ACapture", "SimpleGameLevel", true, false},
                                           ExitCase{"TheFirstStart", "", false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MachinesTest, LeavingLevel2InChapterThreeRollsTheGameBackToChapterTwoQuestFive) {
    // The rollback depends on the scene being left and the stored chapter, so both are set up
    // before the door opens.
    engine.ActiveScene().name = ConstNames::LEVEL_2;
    PlayerPrefs::SetInt(ConstNames::CURRENT_CHAPTER, 3);
    PlayerPrefs::SetInt(ConstNames::CURRENT_QUEST, 11);
    // Starts as true so that the check below can see that leaving through the exit clears it.
    SceneController::catchUp = true;
    auto* exit = Thing("Exit")->AddComponent<DoorNextLevel>();
    exit->nextLevelName = ConstNames::LEVEL_1;
    exit->OpenDoor();
    EXPECT_EQ(PlayerPrefs::GetInt(ConstNames::CURRENT_CHAPTER), 2);
    // Both numbers are rewritten: chapter 3, quest 11 becomes chapter 2, quest 5, so quest
    // progress from the later chapter is not carried back.
    EXPECT_EQ(PlayerPrefs::GetInt(ConstNames::CURRENT_QUEST), 5);
    EXPECT_FALSE(SceneController::catchUp);
    EXPECT_EQ(PlayerPrefs::GetInt("NextLevelDoorOpenedTimes"), 1);
    EXPECT_EQ(SceneController::loadedLevelName, ConstNames::LEVEL_1);
    EXPECT_EQ(Events("level_exit").size(), 1u);
    SceneController::preSceneName.clear();
}

}  // namespace
