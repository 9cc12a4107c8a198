// The spawners as shipped: a new game finds the present on the player's porch, takes its
// blaster and battery, crawls into the yard and picks up a windfall, and the HUD's apple
// label reads what he holds; every spawn is on the trace. The second level's basement
// battery turns up 30 to 60 s after he arrives.
#include <gtest/gtest.h>

#include <string>

#include "game/foundation/ConstNames.h"
#include "game/foundation/SceneController.h"
#include "game/hud/UIElementsController.h"
#include "game/inventory/AppleCount.h"
#include "game/inventory/AppleSpawner.h"
#include "game/inventory/Inventory.h"
#include "game/inventory/InventoryItem.h"
#include "game/player/FirstPersonController.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerRaycaster.h"
#include "platform/core/Engine.h"
#include "platform/core/EventTrace.h"
#include "platform/core/Node.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "support/LevelLoad.h"
#include "support/LevelSession.h"
#include "support/PlayerWalk.h"

using namespace qm;

namespace {

struct SpawnersLevel : ::testing::Test {
    test::LevelSession session;
    Engine engine;

    void SetUp() override {
        ASSERT_TRUE(session.prefsOpen);  // a new game: nothing saved
        SceneController::fromGame = SceneController::catchUp = false;
        Time::timeScale = 1;
        test::LevelSession::InstallSystems(engine);
        EventTrace::Capture();
    }
    void TearDown() override {
        Input::SetScriptedAxis("Vertical", 0);
        EventTrace::Close();
    }
    void Load(const char* level) {
        ASSERT_TRUE(test::LoadScene(engine, level));
        engine.StepFrames(30);
    }
    bool WalkTo(Vector3 to, float seconds = 30) { return test::WalkPlayerTo(engine, to, 0.5f, seconds); }
    bool Press(const Ref<Button>& b) {
        if (!b || !b->gameObject()->ActiveInHierarchy() || !b->interactable) return false;
        b->onClick.Raise();
        return true;
    }
    // Looks at a pickup and presses the take button, as a player does.
    bool Take(SceneObject& o) {
        PlayerController::fpsController->TurnToward(o.node.Position());
        engine.StepFrames(3);
        if (PlayerRaycaster::_findedItem.Get() != &o) return false;
        const bool pressed = Press(UIElementsController::Instance->_pushPullButton);
        engine.StepFrames(2);
        return pressed && !o.ActiveSelf();
    }
    std::string Spawns() const {
        std::string out;
        for (const std::string& l : EventTrace::Captured())
            if (l.find("\"event\":\"spawned\"") != std::string::npos) out += l + "\n";
        return out;
    }
    std::string AppleLabel() {
        AppleCount* count = engine.FindObjectOfType<AppleCount>();
        return count && count->text ? count->text->text : "(no label)";
    }
};

TEST_F(SpawnersLevel, ANewGameTakesThePorchPresentAndAnAppleAndTheLabelCountsIt) {
    Load(ConstNames::LEVEL_1);
    const std::string spawns = Spawns();
    EXPECT_NE(spawns.find("\"object\":\"Blaster\",\"spawner\":\"Presents\""), std::string::npos) << spawns;
    EXPECT_NE(spawns.find("\"object\":\"Battery\",\"spawner\":\"Presents\""), std::string::npos) << spawns;
    EXPECT_EQ(AppleLabel(), "0");

    SceneObject* blasterPos = engine.FindByPath("/Level/Yard/Presents/BlasterSpawnPos");
    SceneObject* batteryPos = engine.FindByPath("/Level/Yard/Presents/BatterySpawnPos");
    ASSERT_TRUE(blasterPos && batteryPos);
    ASSERT_EQ(blasterPos->node.Children().size(), 1u);
    SceneObject& blaster = blasterPos->node.Children()[0]->Owner();
    SceneObject& battery = batteryPos->node.Children()[0]->Owner();
    ASSERT_TRUE(WalkTo({0, 0, -34.4f}));
    ASSERT_TRUE(Take(blaster)) << "the present's blaster";
    ASSERT_TRUE(Take(battery)) << "the present's battery";
    EXPECT_TRUE(Inventory::Instance->SlotHolding("Blaster"));
    EXPECT_TRUE(Inventory::Instance->SlotHolding("Battery"));

    // Under the fence by the loose boards, crouched, and on to the apple tree.
    auto& hud = *UIElementsController::Instance.Get();
    ASSERT_TRUE(WalkTo({-11.25f, 0, -15.2f}));
    ASSERT_TRUE(Press(hud._sitBtn));
    ASSERT_TRUE(WalkTo({-11.25f, 0, -12.3f}, 15));
    ASSERT_TRUE(Press(hud._sitBtn));
    ASSERT_TRUE(WalkTo({-10.6f, 0, -2.4f}));
    SceneObject* apple = engine.FindByPath("/Level/Yard/Apple");
    ASSERT_TRUE(apple);
    ASSERT_TRUE(Take(*apple)) << "the windfall";
    engine.Step();
    EXPECT_EQ(AppleLabel(), "1") << "read from the HUD";

    // With one of the three windfalls gone, the tree grows one back within its interval.
    const size_t before = Spawns().size();
    engine.StepFrames(60 * 31);
    const std::string later = Spawns().substr(before);
    EXPECT_NE(later.find("\"object\":\"Apple\",\"spawner\":\"AppleSpawnPoints\""), std::string::npos)
        << later;
    EXPECT_EQ(engine.FindByPath("/Level/Yard/AppleSpawnPoints")->GetComponent<AppleSpawner>()->ShownApples(),
              3);
}

TEST_F(SpawnersLevel, TheBasementBatteryTurnsUpAfterItsDelay) {
    Load(ConstNames::LEVEL_2);
    SceneObject* battery = engine.FindByPath("/Level/Basement/Battery");
    ASSERT_TRUE(battery);
    EXPECT_FALSE(battery->ActiveSelf());
    engine.StepFrames(60 * 29);
    EXPECT_FALSE(battery->ActiveSelf()) << "not before 30 s";
    ASSERT_TRUE(engine.StepUntil([&] { return battery->ActiveSelf(); }, 60 * 32));
    EXPECT_NE(Spawns().find("\"object\":\"Battery\",\"spawner\":\"BatterySpawner\""), std::string::npos);
}

}  // namespace
