#include "WorldFixture.h"
#include "game/world/DrawerController.h"
#include "platform/core/Time.h"

using namespace qm;
using qm::test::WorldFixture;

namespace {

struct DoorsTest : WorldFixture {};

struct SwingCase {
    int openAngle;
    float startYaw;
};

class DoorSwingTest : public WorldFixture, public ::testing::WithParamInterface<SwingCase> {};

TEST_P(DoorSwingTest, EndsExactlyAtRestPlusTheAngleAndBack) {
    const SwingCase c = GetParam();
    Doors* d = MakeDoor("Door", {0, 0, 0}, c.openAngle);
    d->node().SetLocalEulerAngles({0, c.startYaw, 0});
    d->startAngle = c.startYaw;
    engine.Step();
    d->OpenDoor(false);
    EXPECT_TRUE(d->onProcess);
    int frames = 0;
    while (d->onProcess && frames < 600) {
        engine.Step();
        ++frames;
    }
    EXPECT_TRUE(d->opened);
    EXPECT_NEAR(YawDelta(d->Yaw(), c.startYaw + c.openAngle), 0, 1e-3);
    EXPECT_FLOAT_EQ(d->startAngle, c.startYaw + c.openAngle);
    // The angle is also the speed in degrees per second: every swing takes about a second.
    EXPECT_NEAR(frames / 60.0f, 1.0f, 0.1f);
    d->CloseDoor(false);
    ASSERT_TRUE(SwingEnds(d));
    EXPECT_FALSE(d->opened);
    EXPECT_NEAR(YawDelta(d->Yaw(), c.startYaw), 0, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(Angles, DoorSwingTest,
                         ::testing::Values(SwingCase{90, 0}, SwingCase{-90, 0}, SwingCase{-90, 180},
                                           SwingCase{45, 90}));

TEST_F(DoorsTest, PressesDuringASwingAreRefused) {
    Doors* d = MakeDoor("Door", {0, 0, 0});
    engine.Step();
    d->OpenDoor(false);
    engine.StepFrames(20);
    d->CloseDoor(false);  // mid-swing: refused
    ASSERT_TRUE(SwingEnds(d));
    EXPECT_TRUE(d->opened);
    d->CloseDoor(false);
    engine.StepFrames(20);
    d->OpenDoor(false);  // during the closing swing: refused until it ends
    ASSERT_TRUE(SwingEnds(d));
    EXPECT_FALSE(d->opened);
    EXPECT_EQ(Events("door_move").size(), 2u);
}

TEST_F(DoorsTest, LockedDoorNeedsItsKeyInTheHandNotJustOwned) {
    Doors* d = MakeDoor("Door", {0, 0, 0});
    SceneObject* key = Thing("Key Silver");
    d->key = key;
    d->locked = true;
    engine.Step();
    // The key exists (as if in the inventory) but the hand is empty.
    d->OpenDoor(false);
    EXPECT_TRUE(d->locked);
    EXPECT_FALSE(d->onProcess);
    EXPECT_EQ(Events("popup", "\"key\":\"USE_LOCKED\"").size(), 1u);
    // Another thing in the hand is no better.
    held = Thing("Apple");
    d->OpenDoor(false);
    EXPECT_TRUE(d->locked);
    // With the key in the hand one press unlocks and swings; the key stays in the hand.
    held = key;
    d->OpenDoor(false);
    EXPECT_FALSE(d->locked);
    EXPECT_TRUE(d->onProcess);
    EXPECT_EQ(held, key);
    ASSERT_TRUE(SwingEnds(d));
    EXPECT_TRUE(d->opened);
    EXPECT_EQ(Events("unlock", "\"device\":\"key\"").size(), 1u);
}

TEST_F(DoorsTest, BoltedDoorStopsTheNeighbourButABoltedGateLetsHimThrough) {
    Doors* door = MakeDoor("Door", {0, 0, 0});
    Doors* gate = MakeDoor("Gate", {5, 0, 0});
    door->boltLocked = gate->boltLocked = true;
    gate->isGate = true;
    engine.Step();
    door->OpenDoor(true);
    gate->OpenDoor(true);
    EXPECT_FALSE(door->onProcess);
    EXPECT_TRUE(gate->onProcess);
    EXPECT_EQ(Events("door_move", "\"by\":\"neighbor\"").size(), 1u);
    // The player cannot open the bolted door either, unless he works its bolt.
    door->OpenDoor(false);
    EXPECT_FALSE(door->onProcess);
    EXPECT_EQ(Events("popup", "USE_LOCKED").size(), 1u);
}

TEST_F(DoorsTest, NeighboursVolumeOpensTheDoorAndClosesItBehindHimEvenIfThePlayerOpenedIt) {
    Doors* d = MakeDoor("Door", {0, 0, 0});
    engine.Step();
    d->OpenDoor(false);  // the player opened it
    ASSERT_TRUE(SwingEnds(d));
    ASSERT_TRUE(d->opened);
    SceneObject* sensor = engine.CreateObject("Sensor");
    sensor->tag = "DoorChecker";
    sensor->node.SetPosition({0.7f, 1, -6});
    auto* box = sensor->AddComponent<BoxCollider>();
    box->isTrigger = true;
    box->size = {0.6f, 1.8f, 0.6f};
    // He walks through at 2 units per second, out the other side.
    for (int i = 0; i < 360; ++i) {
        sensor->node.SetPosition(sensor->node.Position() + Vector3(0, 0, 2 * Time::deltaTime));
        engine.Step();
    }
    ASSERT_TRUE(SwingEnds(d));
    EXPECT_FALSE(d->opened);
    EXPECT_EQ(Events("door_move", "\"open\":false,\"by\":\"neighbor\"").size(), 1u);
    // Walking back through a closed door opens it for him, without a sound, and shuts it again.
    for (int i = 0; i < 360; ++i) {
        sensor->node.SetPosition(sensor->node.Position() - Vector3(0, 0, 2 * Time::deltaTime));
        engine.Step();
    }
    EXPECT_EQ(Events("door_move", "\"open\":true,\"by\":\"neighbor\"").size(), 1u);
    EXPECT_EQ(Events("door_move", "\"open\":false,\"by\":\"neighbor\"").size(), 2u);
}

TEST_F(DoorsTest, DrawerSlidesAndIgnoresPressesWhileMovingAndWhenLocked) {
    SceneObject* o = engine.CreateDormant("Drawer");
    o->tag = "Door";
    o->node.SetPosition({0, 0.5f, 0});
    auto* drawer = o->AddComponent<DrawerController>();
    drawer->openedPos = {0, 0.5f, 0.4f};
    engine.Activate(o);
    engine.Step();
    drawer->OpenDoor(false);
    engine.StepFrames(6);
    drawer->CloseDoor(false);  // still sliding: nothing
    drawer->OpenDoor(false);
    ASSERT_TRUE(SwingEnds(drawer));
    EXPECT_TRUE(drawer->opened);
    EXPECT_NEAR((o->node.LocalPosition() - drawer->openedPos).Magnitude(), 0, 0.011f);
    drawer->CloseDoor(false);
    ASSERT_TRUE(SwingEnds(drawer));
    EXPECT_FALSE(drawer->opened);
    EXPECT_NEAR(o->node.LocalPosition().z, 0, 0.011f);
    // A locked drawer stays shut, key or no key.
    drawer->locked = true;
    drawer->key = held = Thing("Key");
    drawer->OpenDoor(false);
    EXPECT_FALSE(drawer->onProcess);
    EXPECT_EQ(Events("door_move", "\"kind\":\"drawer\"").size(), 2u);
}

}  // namespace
