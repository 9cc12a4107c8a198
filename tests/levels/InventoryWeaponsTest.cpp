#include <gtest/gtest.h>

#include <string>

#include "game/foundation/ConstNames.h"
#include "game/inventory/Inventory.h"
#include "game/inventory/UIInventorySlot.h"
#include "game/player/PlayerCarry.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerFire.h"
#include "game/player/PlayerRaycaster.h"
#include "game/weapons/Blaster.h"
#include "platform/core/Engine.h"
#include "platform/core/EventTrace.h"
#include "platform/core/Node.h"
#include "platform/io/SceneFile.h"
#include "support/LevelLoad.h"
#include "support/LevelSession.h"
#include "support/TraceCount.h"

using namespace qm;

namespace {

// A blaster and a battery picked up in the yard: the blaster comes out of its slot into the
// gadget place, its first shot with an empty magazine uses the battery up, and then it fires.
TEST(InventoryWeapons, TheBlastersFirstShotTakesTheBatteryFromTheInventory) {
    test::LevelSession session;
    ASSERT_TRUE(session.prefsOpen);
    Engine engine;
    ASSERT_TRUE(test::LoadScene(engine, ConstNames::LEVEL_1));
    engine.StepFrames(2);
    PlayerController* pc = PlayerController::_playerController;
    Inventory* inventory = Inventory::Instance.Get();
    ASSERT_TRUE(pc && inventory);
    const Vector3 near = pc->node().Position() + Vector3{0, 0, 1};
    for (const char* item : {"InventoryItems/Blaster", "InventoryItems/Battery"}) {
        SceneObject* o = InstantiateResource(item, near, Quaternion::Identity());
        ASSERT_NE(o, nullptr) << item;
        PlayerRaycaster::_findedItem = o;
        pc->Carry().TakeInHand();
    }
    UIInventorySlot* blasterSlot = inventory->SlotHolding("Blaster");
    ASSERT_TRUE(blasterSlot && inventory->SlotHolding("Battery"));
    blasterSlot->Tap();
    SceneObject* blaster = PlayerController::_objInHands.Get();
    ASSERT_TRUE(blaster && blaster->GetComponent<Blaster>());
    EXPECT_EQ(blaster->node.Parent(), pc->_gunPlace.Get());

    EventTrace::Capture();
    engine.StepFrames(130);  // the gadget's 2 s lockout from the level's start
    PlayerFire::Fire();      // an empty magazine: the battery goes in
    engine.StepFrames(90);
    EXPECT_EQ(inventory->SlotHolding("Battery"), nullptr);
    EXPECT_EQ(inventory->_gameSlotsData.Find("Battery"), nullptr);
    EXPECT_EQ(blaster->GetComponent<Blaster>()->BlasterShots(), 4);
    engine.StepFrames(130);  // past the lockout again
    PlayerFire::Fire();
    engine.Step();
    EXPECT_EQ(test::CountTraced("weapon_shot", "Blaster"), 1u);
    EXPECT_EQ(blaster->GetComponent<Blaster>()->BlasterShots(), 3);
    EventTrace::Close();
}

}  // namespace
