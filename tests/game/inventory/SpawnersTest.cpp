// The pickup spawners and the apple label: the yard's apples grow back up to their limit,
// the porch present appears as two marked pickups, a delayed object turns up after 30 to
// 60 s, and the label follows the saved apple slot.
#include <gtest/gtest.h>

#include "InventoryFixture.h"
#include "game/inventory/AppleCount.h"
#include "game/inventory/AppleSpawner.h"
#include "game/inventory/PresentsSpawner.h"
#include "game/inventory/ScrollViewUIHelper.h"
#include "game/inventory/SpawnerWithDelay.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"

namespace qm::test {
namespace {

struct SpawnersTest : InventoryFixture {
    AppleSpawner* Spawner(int limit, float interval, int points = 4) {
        SceneObject* o = engine.CreateDormant("AppleSpawnPoints");
        for (int i = 0; i < points; ++i)
            engine.CreateObject("SpawnPoint" + std::to_string(i), o)->node.SetLocalPosition({float(i), 0, 0});
        auto* s = o->AddComponent<AppleSpawner>();
        s->SpawnLimit = limit;
        s->SpawnInterval = interval;
        engine.Activate(o);
        engine.Step();
        return s;
    }
    size_t Spawned(const std::string& spawner) const {
        size_t n = 0;
        for (const std::string& line : EventTrace::Captured())
            n += line.find("\"event\":\"spawned\"") != std::string::npos &&
                 line.find("\"spawner\":\"" + spawner + "\"") != std::string::npos;
        return n;
    }
};

TEST_F(SpawnersTest, ApplesGrowBackOnlyBelowTheLimit) {
    StartInventory();
    Random::InitState(7);
    struct Case {
        const char* what;
        int lying;  // apples in the world before the attempt
        int held;   // apples taken into the inventory (hidden: they do not count)
        bool spawns;
    };
    const Case cases[] = {
        {"none lying", 0, 0, true},
        {"one below the limit", 2, 0, true},
        {"at the limit", 3, 0, false},
        {"over the limit", 4, 0, false},
        {"held apples do not count", 0, 3, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (SceneObject* a : engine.FindObjectsWithTag("Apple")) engine.Destroy(a);
        engine.Step();
        AppleSpawner* s = Spawner(3, 1000);
        for (int i = 0; i < c.lying; ++i) Item("Apple", true, "Apple");
        for (int i = 0; i < c.held; ++i) TakeNew("Apple", true, "Apple");
        SceneObject* apple = s->TrySpawn();
        EXPECT_EQ(apple != nullptr, c.spawns);
        if (apple) {
            EXPECT_EQ(apple->tag, "Apple");
            EXPECT_NEAR(apple->node.Position().z, 0, 0.5f);  // scattered at most 0.5 m either way
            EXPECT_TRUE(apple->node.Rotation() == Quaternion::Identity());
        }
        engine.Destroy(s->gameObject());
    }
}

TEST_F(SpawnersTest, TheYardRefillsOnceAnAppleIsPickedUp) {
    StartInventory();
    AppleSpawner* s = Spawner(3, 2);
    engine.StepFrames(60 * 7);  // three intervals: the yard fills to its limit
    EXPECT_EQ(s->ShownApples(), 3);
    engine.StepFrames(60 * 5);
    EXPECT_EQ(s->ShownApples(), 3) << "no apple beyond the limit";
    EXPECT_EQ(Spawned("AppleSpawnPoints"), 3u);

    auto apples = engine.FindObjectsWithTag("Apple");
    ASSERT_TRUE(Take(apples[0]->GetComponent<InventoryItem>()));
    engine.StepFrames(60 * 3);
    EXPECT_EQ(s->ShownApples(), 3);
    EXPECT_EQ(Spawned("AppleSpawnPoints"), 4u);
}

TEST_F(SpawnersTest, ThePresentIsABlasterAndABatteryMarkedAsIt) {
    StartInventory();
    SceneObject* presents = engine.CreateDormant("Presents");
    SceneObject* bp = engine.CreateObject("BlasterSpawnPos", presents);
    SceneObject* cp = engine.CreateObject("BatterySpawnPos", presents);
    auto* spawner = presents->AddComponent<PresentsSpawner>();
    spawner->_blaster = "InventoryItems/GateKey";  // the blaster's gadget is above this module
    spawner->_blasterSpawnPos = bp;
    spawner->_batterySpawnPos = cp;
    engine.Activate(presents);
    engine.Step();
    ASSERT_EQ(bp->node.Children().size(), 1u);
    ASSERT_EQ(cp->node.Children().size(), 1u);
    SceneObject& blaster = bp->node.Children()[0]->Owner();
    SceneObject& battery = cp->node.Children()[0]->Owner();
    EXPECT_EQ(blaster.name, "GateKey");
    EXPECT_EQ(battery.name, "Battery");
    EXPECT_TRUE(blaster.GetComponent<InventoryItem>()->isPresent());
    EXPECT_TRUE(battery.GetComponent<InventoryItem>()->isPresent());
    EXPECT_EQ(Spawned("Presents"), 2u);
    // Ordinary pickups: the take button puts them in the inventory.
    EXPECT_TRUE(Take(blaster.GetComponent<InventoryItem>()));
    EXPECT_TRUE(Take(battery.GetComponent<InventoryItem>()));
}

TEST_F(SpawnersTest, APresentWithoutItsPlaceIsLeftOut) {
    StartInventory();
    SceneObject* presents = engine.CreateDormant("Presents");
    auto* spawner = presents->AddComponent<PresentsSpawner>();
    spawner->_batterySpawnPos = engine.CreateObject("BatterySpawnPos", presents);
    spawner->_battery = "InventoryItems/NoSuchThing";
    engine.Activate(presents);
    engine.Step();
    EXPECT_EQ(Spawned("Presents"), 0u);
    EXPECT_EQ(engine.Find("Blaster"), nullptr);
}

TEST_F(SpawnersTest, ADelayedObjectTurnsUpBetween30And60Seconds) {
    for (uint64_t seed : {1u, 2u, 3u, 4u}) {
        SCOPED_TRACE(seed);
        Random::InitState(seed);
        SceneObject* thing = engine.CreateObject("Battery");
        SceneObject* o = engine.CreateDormant("BatterySpawner");
        auto* s = o->AddComponent<SpawnerWithDelay>();
        s->spawnObject = thing;
        engine.Activate(o);
        engine.Step();
        EXPECT_FALSE(thing->ActiveSelf());
        EXPECT_GE(s->Delay(), 30.0f);
        EXPECT_LE(s->Delay(), 60.0f);
        const float start = Time::time;
        engine.StepFrames(static_cast<int>((s->Delay() - 0.1f) * 60));
        EXPECT_FALSE(thing->ActiveSelf()) << "still away just before its delay";
        ASSERT_TRUE(engine.StepUntil([&] { return thing->ActiveSelf(); }, 60));
        EXPECT_NEAR(Time::time - start, s->Delay(), 0.1f);
        engine.Destroy(o);
        engine.Destroy(thing);
        engine.Step();
    }
}

TEST_F(SpawnersTest, TheAppleLabelFollowsTheSavedSlot) {
    StartInventory();
    SceneObject* o = engine.CreateDormant("AppleCount");
    auto* count = o->AddComponent<AppleCount>();
    count->text = engine.CreateObject("Count", o)->AddComponent<Text>();
    count->text->text = "?";
    engine.Activate(o);
    engine.Step();
    EXPECT_EQ(count->text->text, "0") << "no apple slot";
    TakeNew("Apple", true, "Apple");
    engine.Step();
    EXPECT_EQ(count->text->text, "1");
    TakeNew("Apple", true, "Apple");
    engine.Step();
    EXPECT_EQ(count->text->text, "2");
    inventory->RemoveFromInventory(*inventory->Apples.back(), true);
    inventory->RemoveFromInventory(*inventory->Apples.back(), true);
    engine.Step();
    EXPECT_EQ(count->text->text, "0") << "the slot is gone with the last apple";
}

TEST(ScrollViewUIHelperTest, ArrowsShowOnlyWithMoreThanFourSlotsAndSomethingToScrollTo) {
    struct Case {
        int slots;
        float x, overflow;
        bool left, right;
    };
    // The viewport shows five slots; `overflow` is how much of the strip lies past it.
    const Case cases[] = {
        {4, -200, 400, false, false},  // exactly four: hidden wherever it is scrolled
        {4, 0, 400, false, false},    {0, 0, 0, false, false},
        {5, 0, 0, false, false},      // five fit: nothing to scroll to
        {6, 0, 98, false, true},      // at the left end: only the right arrow
        {6, -98, 98, true, false},    // at the right end: only the left arrow
        {8, -150, 392, true, true},   // in the middle: both
        {8, -30, 392, false, true},   // exactly 30 in: not yet
        {8, -362, 392, true, false},  // exactly 30 left on the right: not any more
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.slots << " slots at " << c.x);
        const auto a = ScrollViewUIHelper::ArrowsFor(c.slots, c.x, c.overflow);
        EXPECT_EQ(a.left, c.left);
        EXPECT_EQ(a.right, c.right);
    }
}

}  // namespace
}  // namespace qm::test
