/*
 * Checks what holds a door shut: bolts, padlocks, keypads, card readers and the link between two
 * gate wings. A typical test makes a door, mounts a dormant device on its leaf, fills in the
 * fields, wakes it and steps the engine. It then presses the device and reads the door's flags,
 * the device's position and the traced events. What the player has in his hand is the shared
 * variable held, so it must be set before the press it is meant for.
 */
#include "WorldFixture.h"
#include "game/hud/CodeLockButton.h"
#include "game/hud/CodeLockPanel.h"
#include "game/hud/UIElementsController.h"
#include "game/world/AlienLock.h"
#include "game/world/BoltController.h"
#include "game/world/CodeLock.h"
#include "game/world/SecondGateController.h"
#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavMeshObstacle.h"
#include "platform/render/TextMesh.h"
#include "platform/ui/Text.h"
#include "support/Keypad.h"

using namespace qm;
using qm::test::WorldFixture;

namespace {

struct LocksTest : WorldFixture {
    // A device on the door's leaf, tagged as the look ray wants it.
    template <class T>
    T* Mount(Doors* door, const char* name, const char* tag = "Bolt") {
        // Created dormant so that a test can still set key, isLock or openedPosition before the
        // device starts; Wake has to follow once the fields are filled in.
        SceneObject* o = engine.CreateDormant(name, door->gameObject());
        o->tag = tag;
        o->AddComponent<BoxCollider>()->size = {0.1f, 0.2f, 0.1f};
        T* t = o->AddComponent<T>();
        // Compiled for AlienLock alone, so a device type without a parentDoor member still builds.
        // Other devices get no door here, only their place under its object.
        if constexpr (std::is_same_v<T, AlienLock>) t->parentDoor = door;
        return t;
    }
    // Activates the whole object, so components added beside c, such as a CodeLock next to its
    // bolt, start with it.
    void Wake(Component* c) { engine.Activate(c->gameObject()); }
    // Also false when there is no HUD or no panel at all, so a check that the keypad is hidden
    // means something only after it was seen open.
    bool PanelShown() {
        auto* hud = UIElementsController::Instance.Get();
        return hud && hud->codeLockPanel && hud->codeLockPanel->ActiveSelf();
    }
    void Press(int value) { test::PressKeypadKey(value); }
};

TEST_F(LocksTest, SlidingBoltOpensAtOnePressAndCanNoLongerBeTargeted) {
    Doors* d = MakeDoor("Door", {0, 0, 0});
    d->boltLocked = true;
    auto* bolt = Mount<BoltController>(d, "Bolt");
    // Local to the door, like the LocalPosition it is compared with below.
    bolt->openedPosition = {0.3f, 1, 0};
    Wake(bolt);
    engine.Step();
    ASSERT_TRUE(bolt->BoltLocked());
    bolt->BoltLocked(false);
    EXPECT_FALSE(d->boltLocked);
    StepSeconds(1.1f);
    EXPECT_NEAR((bolt->node().LocalPosition() - bolt->openedPosition).Magnitude(), 0, 1e-4);
    // With its collider off the bolt gives the look ray nothing to hit, so it cannot be pressed
    // again.
    EXPECT_FALSE(bolt->gameObject()->GetComponent<BoxCollider>()->Enabled());
    EXPECT_EQ(Events("unlock", "\"device\":\"bolt\"").size(), 1u);
}

// Nobody presses here: boltLocked keeps its default on the door, and the bolt has to take its open
// position from that state on its own.
TEST_F(LocksTest, BoltOfAnUnboltedDoorSlidesOpenAtTheStart) {
    Doors* d = MakeDoor("Door", {0, 0, 0});
    auto* bolt = Mount<BoltController>(d, "Bolt");
    bolt->openedPosition = {0.3f, 0, 0};
    Wake(bolt);
    StepSeconds(1.2f);
    EXPECT_FALSE(bolt->BoltLocked());
    EXPECT_NEAR(bolt->node().LocalPosition().x, 0.3f, 1e-4);
}

TEST_F(LocksTest, PadlockOpensOnlyWithItsKeyOrAnyNippersAndSaysNothingOtherwise) {
    struct Case {
        bool nippers;
        const char* inHand;
        bool opens;
    };
    // The fourth row is the subtle one: a cutter lock refuses even the object set as its key,
    // while a key lock accepts it.
    for (const Case c : {Case{false, nullptr, false}, Case{false, "Other", false}, Case{false, "Key", true},
                         Case{true, "Key", false}, Case{true, "Nippers", true}}) {
        SCOPED_TRACE(std::string(c.nippers ? "cutter lock, " : "key lock, ") +
                     (c.inHand ? c.inHand : "empty hand"));
        Doors* d = MakeDoor("Door", {0, 0, 0});
        d->boltLocked = true;
        auto* lock = Mount<BoltController>(d, "Padlock");
        lock->isLock = true;
        lock->Nippers = c.nippers;
        SceneObject* key = Thing("Key");
        lock->key = key;
        Wake(lock);
        engine.Step();
        // "Key" puts the very object assigned to lock->key in the hand; another name makes a fresh
        // object that the lock has never been given.
        held = !c.inHand ? nullptr : std::string(c.inHand) == "Key" ? key : Thing(c.inHand);
        lock->BoltLocked(false);
        EXPECT_EQ(!d->boltLocked, c.opens);
        EXPECT_TRUE(Events("popup").empty());
        StepSeconds(1.6f);
        EXPECT_EQ(!lock->gameObject()->ActiveSelf(), c.opens) << "an opened padlock falls and disappears";
        // The next round builds a door and a key with the same names, so these go first, and the
        // trace is started afresh for its popup check.
        engine.DestroyImmediate(d->gameObject());
        engine.DestroyImmediate(key);
        EventTrace::Capture();
    }
}

// The two waits bracket the delay: at 1.4 seconds the gate must be still, at 1.6 it must be
// moving. A swing lasts about a second, so it cannot have finished by then.
TEST_F(LocksTest, GatePadlockSwingsTheGateOneAndAHalfSecondsAfterItOpens) {
    Doors* gate = MakeDoor("Gate", {0, 0, 0});
    gate->boltLocked = true;
    gate->isGate = true;
    auto* lock = Mount<BoltController>(gate, "FirstGateLock");
    lock->isLock = true;
    lock->_lockType = LockType::GateLock;
    // One object serves as both the lock's key and the thing in the hand.
    lock->key = held = Thing("Key");
    Wake(lock);
    engine.Step();
    lock->BoltLocked(false);
    StepSeconds(1.4f);
    EXPECT_FALSE(gate->onProcess || gate->opened);
    StepSeconds(0.2f);
    EXPECT_TRUE(gate->onProcess);
    EXPECT_EQ(Events("door_move", "\"name\":\"Gate\"").size(), 1u);
}

TEST_F(LocksTest, BoltedDoorCarvesTheNavigationMeshUntilItsBoltOpens) {
    // A wall across the ground with a doorway, and the door in it.
    WallWithDoorway(20, 0.9f, 10.6f);
    Doors* d = MakeDoor("Door", {-0.8f, 0, 0});
    d->boltLocked = true;
    d->isDoor = true;
    auto* bolt = Mount<BoltController>(d, "Bolt");
    bolt->openedPosition = {0.3f, 1, 0};
    Wake(bolt);
    engine.StepFrames(2);
    // The test assigns no obstacle, so the door must have one of its own after these frames; the
    // later checks dereference it.
    ASSERT_TRUE(d->Obstacle);
    // The ends lie on either side of the wall, so a complete path has to go through the doorway.
    auto pathStatus = [&] {
        NavMeshPath p;
        NavMesh::CalculatePath({0, 0, -4}, {0, 0, 4}, NavMesh::AllAreas, p);
        return p.status;
    };
    // A partial path and no path at all are both accepted as blocked.
    EXPECT_NE(pathStatus(), NavMeshPathStatus::PathComplete);
    // Only the bolt is opened, never the door: a shut but unbolted leaf must leave the route free.
    bolt->BoltLocked(false);
    engine.StepFrames(2);
    EXPECT_FALSE(d->Obstacle->Enabled());
    EXPECT_EQ(pathStatus(), NavMeshPathStatus::PathComplete);
}

struct KeypadCase {
    const char* name;
    std::vector<int> keys;  // digits, CodeLockButton::kClear, kEnter
    const char* shown;      // on the display afterwards; "*" stands for the code itself
    bool opens;
};

class KeypadTest : public LocksTest, public ::testing::WithParamInterface<KeypadCase> {};

TEST_P(KeypadTest, TypesIntoTheLockBeingOperated) {
    const KeypadCase& c = GetParam();
    Doors* d = MakeDoor("CodeDoor", {0, 0, 0});
    d->boltLocked = true;
    auto* bolt = Mount<BoltController>(d, "CodePadlock");
    bolt->isLock = bolt->isCodeLock = true;
    auto* lock = bolt->gameObject()->AddComponent<CodeLock>();
    SceneObject* screen = engine.CreateDormant("LockScreen", bolt->gameObject());
    screen->AddComponent<TextMesh>();
    Wake(bolt);
    engine.Step();
    // Set after the lock has woken, so that a code drawn at the start cannot replace the one the
    // key lists rely on.
    lock->code = {4, 0, 7, 1};
    bolt->BoltLocked(false);  // the player works the lock: the keypad opens, nothing else yet
    ASSERT_TRUE(PanelShown());
    ASSERT_TRUE(d->boltLocked);
    engine.Step();
    for (int k : c.keys) Press(k);
    std::string expected = std::string(c.shown) == "*" ? lock->CodeString() : c.shown;
    // The panel is already hidden in the cases that open the lock, yet it must still be found,
    // hence the argument true.
    auto* panel = engine.FindObjectOfType<CodeLockPanel>(true);
    ASSERT_NE(panel, nullptr);
    // While the lock holds, the HUD panel and the small screen on the lock must show the same
    // entry.
    if (!c.opens) {
        EXPECT_EQ(panel->displayText->text, expected);
        EXPECT_EQ(screen->GetComponent<TextMesh>()->text, expected);
    }
    EXPECT_EQ(!d->boltLocked, c.opens);
    EXPECT_EQ(PanelShown(), !c.opens);
}

constexpr int C = CodeLockButton::kClear, E = CodeLockButton::kEnter;
// Digits alone never open the lock: 4, 0, 7, 1, 9 drops the 9 and waits at "4071" for Enter. Enter
// empties a short or wrong entry, so after 9999 the digits 4071 start from nothing and open it.
INSTANTIATE_TEST_SUITE_P(
    Keys, KeypadTest,
    ::testing::Values(KeypadCase{"FiveDigitsKeepTheFirstFour", {4, 0, 7, 1, 9}, "4071", false},
                      KeypadCase{"EnterWithThreeDigitsClears", {4, 0, 7, E}, "", false},
                      KeypadCase{"WrongCodeClears", {1, 2, 3, 4, E}, "", false},
                      KeypadCase{"ClearEmptiesTheEntry", {4, 0, C, 7}, "7", false},
                      KeypadCase{"RightCodeOpensAndClosesTheKeypad", {4, 0, 7, 1, E}, "*", true},
                      KeypadCase{"RightCodeAfterAWrongOne", {9, 9, 9, 9, E, 4, 0, 7, 1, E}, "*", true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LocksTest, CodeIsDrawnAndWrittenOnTheWall) {
    SceneObject* wall = engine.CreateObject("WallText");
    auto* text = wall->AddComponent<TextMesh>();
    Doors* d = MakeDoor("CodeDoor", {0, 0, 0});
    auto* bolt = Mount<BoltController>(d, "CodePadlock");
    bolt->isLock = bolt->isCodeLock = true;
    auto* lock = bolt->gameObject()->AddComponent<CodeLock>();
    // Six zeros fix the length of the code, not its digits: the checks ask only that six remain
    // and that the wall shows whatever the lock now holds.
    lock->code = {0, 0, 0, 0, 0, 0};
    Wake(bolt);
    ASSERT_EQ(lock->code.size(), 6u);
    EXPECT_EQ(text->text, lock->CodeString());
}

TEST_F(LocksTest, CardReaderWantsTheRightCardAndSaysWhichOtherwise) {
    Doors* d = MakeDoor("LabDoor", {0, 0, 0});
    d->boltLocked = true;
    d->isDoor = true;
    auto* reader = Mount<AlienLock>(d, "Reader", "AlienLock");
    reader->isLock = true;
    reader->key = Thing("Card Green");
    Wake(reader);
    engine.StepFrames(2);
    ASSERT_TRUE(reader->DoorLocked());
    held = Thing("Card Red");
    reader->DoorLocked(false);
    EXPECT_TRUE(d->boltLocked);
    ASSERT_EQ(Events("popup").size(), 1u);
    // The text is made from the name of the wanted card, "Card Green" giving "Green", and not from
    // a localization key, which is why key is null.
    EXPECT_NE(Events("popup")[0].find("\"key\":null,\"text\":\"You need Green card\""), std::string::npos);
    held = nullptr;
    reader->DoorLocked(false);
    EXPECT_EQ(Events("popup", "You need Green card").size(), 2u);
    // A copy made from the card's template counts as the card.
    held = Thing("Card Green(Clone)");
    reader->DoorLocked(false);
    EXPECT_FALSE(reader->DoorLocked());
    EXPECT_FALSE(d->boltLocked);
    EXPECT_FALSE(d->locked);
    EXPECT_FALSE(d->Obstacle->Enabled());
}

TEST_F(LocksTest, BoltOnATwoWingedGateHoldsBothWings) {
    SceneObject* gates = engine.CreateObject("Gates");
    Doors* first = MakeDoor("Left", {0, 0, 0});
    Doors* second = MakeDoor("Right", {3, 0, 0}, -90);
    first->gameObject()->node.SetParent(&gates->node);
    second->gameObject()->node.SetParent(&gates->node);
    first->boltLocked = second->boltLocked = true;
    // Sits on the left wing only and is given no reference to the right one, which is its sibling
    // under "Gates".
    first->gameObject()->AddComponent<SecondGateController>();
    auto* bolt = Mount<BoltController>(first, "Bolt");
    Wake(bolt);
    engine.Step();
    bolt->BoltLocked(false);
    // The bolt hangs on the left wing, yet opening it must release the right one too; otherwise
    // the paired swing below could not start.
    EXPECT_FALSE(second->boltLocked);
    first->OpenDoor(false);
    EXPECT_TRUE(second->onProcess);
    ASSERT_TRUE(SwingEnds(second));
    EXPECT_TRUE(second->opened);
    // The right wing turns by its own angle of -90, not by the left wing's.
    EXPECT_NEAR(YawDelta(second->Yaw(), -90), 0, 1e-3);
}

}  // namespace
