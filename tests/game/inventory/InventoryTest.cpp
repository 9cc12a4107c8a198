#include "InventoryFixture.h"
#include "game/foundation/Chargeable.h"
#include "game/foundation/ConstNames.h"
#include "game/inventory/InventoryPurchase.h"
#include "game/world/WorldInventory.h"
#include "platform/core/LevelContext.h"

using namespace qm;
using qm::test::InventoryFixture;

namespace {

struct InventoryTest : InventoryFixture {};

TEST_F(InventoryTest, SlotsAreOrderedByTheNumberInTheirNames) {
    StartInventory();
    ASSERT_EQ(inventory->_uiSlots.size(), 10u);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(Slot(i)->gameObject()->name, "Slot" + std::to_string(i + 1));
    EXPECT_EQ(ShownSlots(), 0);
}

TEST_F(InventoryTest, AnEleventhAppleIsRefusedEvenWithFreeSlots) {
    StartInventory();
    for (int i = 0; i < 10; ++i) TakeNew("Apple", true, "Apple");
    EXPECT_EQ(inventory->Apples.size(), 10u);
    EXPECT_EQ(Slot(0)->CollectableText->text, "10");
    InventoryItem* eleventh = Item("Apple", true, "Apple");
    EXPECT_FALSE(Take(eleventh));
    EXPECT_TRUE(eleventh->gameObject()->ActiveSelf());  // stays in the world
    EXPECT_EQ(test::CountTraced("inventory_full"), 1u);
    EXPECT_EQ(ShownSlots(), 1);
    // A bought apple ignores the limit.
    EXPECT_TRUE(Take(Item("Apple", true, "Apple"), true));
    EXPECT_EQ(inventory->Apples.size(), 11u);
}

TEST_F(InventoryTest, WithTheSlotsFullOnlyKindsAlreadyHeldGetIn) {
    StartInventory();
    ASSERT_EQ(inventory->maxSlotCount, 5);
    for (const char* key : {"GoldKey", "SilverKey", "MedKey", "GateKey"}) TakeNew(key, false);
    TakeNew("Apple", true, "Apple");
    EXPECT_EQ(ShownSlots(), 5);
    EXPECT_FALSE(Take(Item("Battery", true, "Battery")));  // a new stackable kind
    EXPECT_FALSE(Take(Item("Nippers", false)));            // a unique item
    EXPECT_TRUE(Take(Item("Apple", true, "Apple")));       // the held kind: counter goes up
    EXPECT_EQ(Slot(4)->CollectableText->text, "2");
    EXPECT_EQ(test::CountTraced("inventory_full"), 2u);
    // Bought in the shop it may use a slot beyond the limit.
    EXPECT_TRUE(Take(Item("Nippers", false), true));
    EXPECT_TRUE(Slot(5)->Shown());
    EXPECT_EQ(ShownSlots(), 6);
}

TEST_F(InventoryTest, EveryPickUpRewritesTheGameFile) {
    StartInventory();
    TakeNew("Apple", true, "Apple");
    TakeNew("Apple", true, "Apple");
    TakeNew("GoldKey", false);
    std::string error;
    auto saved =
        InventoryPurchase::FromJson(*DataFolder::Read(dir.File("saveAllInventoryItemsData.json")), error);
    ASSERT_TRUE(saved) << error;
    ASSERT_EQ(saved->_slots.size(), 2u);
    EXPECT_EQ(saved->_slots[0]._name, "Apple");
    EXPECT_EQ(saved->_slots[0].CollectableNumber, 2);
    EXPECT_EQ(saved->_slots[1]._name, "GoldKey");
    EXPECT_TRUE(saved->_slots[1]._isFinded);
}

TEST_F(InventoryTest, ALevelStartRebuildsTheSavedSlotsPackedFromTheFirst) {
    SlotsData saved;
    auto slot = [](const char* name, int n, bool collectable, bool finded = true) -> qm::Slot {
        qm::Slot s(name, n, false, collectable);
        s._isFinded = finded;
        return s;
    };
    saved._slots = {slot("Apple", 3, true), slot("GoldKey", 0, false, false), slot("GoldKey", 0, false),
                    slot("AlienKeyActivated", 0, false)};
    ASSERT_TRUE(InventoryPurchase::SaveToJson(saved, false));
    InventoryItem* lyingKey = Item("GoldKey", false);  // the level's own key, taken in a saved game
    InventoryItem* oldKey = Item("AlienKey", false);
    InventoryItem* activated = Item("AlienKeyActivated", false);
    activated->gameObject()->SetActive(false);  // the level keeps it hidden until the panel
    StartInventory();
    EXPECT_EQ(inventory->StackCount("Apple"), 3);
    EXPECT_EQ(Slot(0)->CollectableText->text, "3");
    EXPECT_FALSE(Slot(1)->Shown()) << "a slot not in use leaves its place empty";
    EXPECT_EQ(Slot(2)->_uiSlotItem.Get(), lyingKey);
    EXPECT_EQ(lyingKey->node().Parent(), hands.body);
    EXPECT_FALSE(lyingKey->gameObject()->ActiveSelf());
    EXPECT_EQ(Slot(3)->_uiSlotItem.Get(), activated) << "the level's own activated key, not a copy";
    EXPECT_FALSE(oldKey->gameObject()->ActiveSelf()) << "the inactive key is gone once it was activated";
    for (auto& apple : inventory->Apples) EXPECT_EQ(apple->node().Parent(), hands.body);
}

TEST_F(InventoryTest, RemovingOneOfThreeBatteriesTakesTheLastOne) {
    StartInventory();
    InventoryItem* b[3];
    for (auto*& battery : b) battery = TakeNew("Battery", true, "Battery");
    inventory->RemoveFromInventory(*b[0], false);  // whichever is passed
    ASSERT_EQ(inventory->Batteries.size(), 2u);
    EXPECT_EQ(inventory->Batteries[0].Get(), b[0]);
    EXPECT_EQ(inventory->Batteries[1].Get(), b[1]);
    EXPECT_EQ(Slot(0)->CollectableText->text, "2");
    EXPECT_EQ(inventory->_gameSlotsData.Find("Battery")->CollectableNumber, 2);
}

TEST_F(InventoryTest, TappingASlotTwicePutsTheAppleInTheHandAndBack) {
    StartInventory();
    TakeNew("Apple", true, "Apple");
    InventoryItem* last = TakeNew("Apple", true, "Apple");
    Slot(0)->Tap();
    ASSERT_EQ(hands.held, last->gameObject());  // the stack hands out its last apple
    EXPECT_TRUE(last->gameObject()->ActiveSelf());
    EXPECT_EQ(last->node().Parent(), hands.itemPlace);
    EXPECT_EQ(hands.pitch, 50);
    Slot(0)->Tap();
    EXPECT_EQ(hands.held, nullptr);
    EXPECT_FALSE(last->gameObject()->ActiveSelf());
    EXPECT_EQ(last->node().Parent(), hands.body);
    EXPECT_EQ(hands.pitch, 60);
    EXPECT_EQ(inventory->Apples.size(), 2u);
}

TEST_F(InventoryTest, TappingASlotWhileCarryingABoxDropsTheBoxGently) {
    StartInventory();
    InventoryItem* battery = TakeNew("Battery", true, "Battery");
    SceneObject* box = engine.CreateObject("Box");
    box->tag = ConstNames::MAP_OBJECT_TAG;
    box->node.SetParent(hands.itemPlace, false);
    hands.held = box;
    Slot(0)->Tap();
    EXPECT_EQ(hands.throws, std::vector<bool>{false});
    EXPECT_EQ(hands.held, battery->gameObject());
}

struct SwipeCase {
    const char* name;
    float vertical;
    int apples;
    bool dropped;
    bool slotKept;
};

class SlotSwipeTest : public InventoryFixture, public ::testing::WithParamInterface<SwipeCase> {};

TEST_P(SlotSwipeTest, AVerticalSwipeDropsOneItemInFrontOfThePlayer) {
    const SwipeCase c = GetParam();
    StartInventory();
    TakeNew("GoldKey", false);
    std::vector<InventoryItem*> apples;
    for (int i = 0; i < c.apples; ++i) apples.push_back(TakeNew("Apple", true, "Apple"));
    UIInventorySlot* slot = Slot(1);
    PointerEventData down;
    down.position = {100, 40};
    slot->OnPointerDown(down);
    PointerEventData out = down;
    out.position.y += c.vertical;
    out.position.x += c.vertical < 5 ? 60 : 0;
    slot->OnPointerExit(out);
    InventoryItem* lastApple = apples.back();
    EXPECT_EQ(lastApple->gameObject()->ActiveSelf(), c.dropped);
    EXPECT_EQ(inventory->Apples.size(), static_cast<size_t>(c.apples - (c.dropped ? 1 : 0)));
    if (c.dropped) {
        EXPECT_EQ(lastApple->node().Parent(), nullptr);
        EXPECT_NEAR((lastApple->node().Position() - Vector3{0, 1, 0.5f}).Magnitude(), 0, 1e-3);
        EXPECT_FALSE(lastApple->gameObject()->GetComponent<Rigidbody>()->IsKinematic());
    }
    EXPECT_EQ(slot->Shown(), c.slotKept);
    if (!c.slotKept) {
        EXPECT_EQ(slot->node().SiblingIndex(), 9);  // moved to the end of the row
    } else if (c.dropped) {
        EXPECT_EQ(slot->CollectableText->text, std::to_string(c.apples - 1));
    }
}

INSTANTIATE_TEST_SUITE_P(Swipes, SlotSwipeTest,
                         ::testing::Values(SwipeCase{"OneOfThree", 20, 3, true, true},
                                           SwipeCase{"TheLast", 20, 1, true, false},
                                           SwipeCase{"Horizontal", 2, 3, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(InventoryTest, TheMechanismsTakeTheValveAndSwapTheAlienKeyThroughTheSlots) {
    StartInventory();
    InventoryItem* valve = TakeNew("Water Valve", false);
    InventoryItem* key = TakeNew("AlienKey", false);
    InventoryItem* activated = Item("AlienKeyActivated", false);
    SceneObject* place = engine.CreateObject("Instaled Valve");
    place->node.SetPosition({4, 1, 0});
    Slot(0)->Tap();
    ASSERT_EQ(hands.held, valve->gameObject());
    WorldInventory* mechanisms = engine.Context().GetOrNull<WorldInventory>();
    ASSERT_EQ(mechanisms, static_cast<WorldInventory*>(inventory));
    mechanisms->HandOverValve(*valve->gameObject(), place->node);
    EXPECT_EQ(valve->node().Parent(), &place->node);
    EXPECT_EQ(hands.held, nullptr);
    EXPECT_EQ(inventory->_gameSlotsData.Find("Water Valve"), nullptr);
    EXPECT_EQ(inventory->SlotHolding("Water Valve"), nullptr);

    inventory->SlotHolding("AlienKey")->Tap();
    mechanisms->SwapAlienKeys(*key->gameObject(), *activated->gameObject());
    engine.Step();
    EXPECT_EQ(hands.held, nullptr);
    EXPECT_EQ(inventory->_gameSlotsData.Find("AlienKey"), nullptr);
    ASSERT_NE(inventory->_gameSlotsData.Find("AlienKeyActivated"), nullptr);
    EXPECT_FALSE(activated->gameObject()->ActiveSelf());
    EXPECT_EQ(ShownSlots(), 1);
}

// A trap whose charge the test sets.
class FakeTrap : public Component, public Chargeable {
    QM_COMPONENT(FakeTrap)
public:
    TrapChargeStatus charge = TrapChargeStatus::charged;
    TrapChargeStatus ChargeStatus() const override { return charge; }
    TrapStatus Status() const override { return TrapStatus{}; }
    WhoSetTheTrap SetBy() const override { return WhoSetTheTrap{}; }
    void ArmForEnemy() override {}
    void Rearm() override {}
};

TEST_F(InventoryTest, RescanPutsAChargedTrapWhereTheSlotHandsItOut) {
    StartInventory();
    SceneObject* traps[3];
    for (auto*& t : traps) {
        t = TakeNew("SoundTrap", true, "SoundTrap")->gameObject();
        t->AddComponent<FakeTrap>()->charge = TrapChargeStatus::discharged;
    }
    traps[1]->GetComponent<FakeTrap>()->charge = TrapChargeStatus::doublePower;
    inventory->RescanTraps();
    EXPECT_EQ(inventory->SoundTraps.back()->gameObject(), traps[1]);
    // With every trap flat nothing moves.
    traps[1]->GetComponent<FakeTrap>()->charge = TrapChargeStatus::discharged;
    inventory->RescanTraps();
    EXPECT_EQ(inventory->SoundTraps.back()->gameObject(), traps[1]);
}

}  // namespace
