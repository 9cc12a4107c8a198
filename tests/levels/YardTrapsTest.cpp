#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "game/enemies/EnemyController.h"
#include "game/foundation/ConstNames.h"
#include "game/inventory/Inventory.h"
#include "game/inventory/UIInventorySlot.h"
#include "game/player/FirstPersonController.h"
#include "game/player/PlayerCarry.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerRaycaster.h"
#include "game/quests/QuestController.h"
#include "game/weapons/Trap.h"
#include "platform/core/Engine.h"
#include "platform/core/EventTrace.h"
#include "platform/core/Node.h"
#include "platform/input/Input.h"
#include "platform/io/SceneFile.h"
#include "platform/storage/PlayerPrefs.h"
#include "support/LevelLoad.h"
#include "support/LevelSession.h"
#include "support/PlayerWalk.h"
#include "support/TraceCount.h"

using namespace qm;

namespace {

struct YardTraps : ::testing::Test {
    test::LevelSession session;
    Engine engine;
    size_t printed = 0;

    void SetUp() override {
        ASSERT_TRUE(session.prefsOpen);
        ASSERT_TRUE(test::LoadSavedGame(engine, ConstNames::LEVEL_1, {1, 3}));
        EventTrace::Capture();
        engine.StepFrames(2);
    }
    void TearDown() override {
        Input::SetScriptedAxis("Vertical", 0);
        EventTrace::Close();
    }

    Node* Player() { return PlayerController::_playerTransform.Get(); }
    Vector3 Neighbour() { return EnemyController::Instance->node().Position(); }
    static bool Is(const std::string& line, const char* event) {
        return line.find(std::string("\"event\":\"") + event) != std::string::npos;
    }
    // The trace's trap and enemy lines since the last call, as the scenario goes.
    void Print() {
        const std::vector<std::string>& lines = EventTrace::Captured();
        for (; printed < lines.size(); ++printed) {
            const std::string& l = lines[printed];
            if (Is(l, "trap_") || Is(l, "enemy_state") || Is(l, "chase_") || Is(l, "player_caught") ||
                (Is(l, "noise_heard") && l.find("\"audible\":true") != std::string::npos))
                std::printf("%s\n", l.c_str());
        }
    }
    bool WalkTo(Vector3 to, float stick = 0.5f, float seconds = 30) {
        return test::WalkPlayerTo(engine, to, stick, seconds);
    }
    // A trap from the inventory's template, taken into the inventory as a pickup is.
    void Pick(const char* templ) {
        PlayerController* pc = PlayerController::_playerController;
        SceneObject* o =
            InstantiateResource(templ, Player()->Position() + Vector3{0, 0, 1}, Quaternion::Identity());
        ASSERT_NE(o, nullptr) << templ;
        PlayerRaycaster::_findedItem = o;
        pc->Carry().TakeInHand();
    }
    // Out of its slot into the hand, then set down in front of him with a tap of the throw button.
    Trap* Place(const char* item) {
        UIInventorySlot* slot = Inventory::Instance->SlotHolding(item);
        EXPECT_NE(slot, nullptr) << item;
        if (!slot) return nullptr;
        slot->Tap();
        SceneObject* held = PlayerController::_objInHands.Get();
        EXPECT_TRUE(held && held->GetComponent<Trap>()) << item;
        if (!held) return nullptr;
        PlayerController::fpsController->TurnToward(Player()->Position() + Player()->Forward() * 2 +
                                                    Vector3{0, -0.8f, 0});
        engine.StepFrames(2);
        PlayerController::_playerController->ThrowMapObj(false);
        return held->GetComponent<Trap>();
    }
};

// Day, quest 3: the neighbour stands in his house. The player sets a cryo trap before his
// front door and a sound trap at the house's south-west corner, stands by the sound trap
// until it blares and slips round the corner, out of sight. The blare calls the neighbour out;
// on his way to it he walks into the cryo trap and stands frozen, and the player comes back
// round and passes behind him to the front door.
TEST_F(YardTraps, ASoundTrapCallsTheNeighbourOntoACryoTrapAndThePlayerPassesBehindHim) {
    Pick("InventoryItems/IceTrap");
    Pick("InventoryItems/SoundTrap");
    ASSERT_NE(Inventory::Instance->SlotHolding("IceTrap"), nullptr);
    ASSERT_NE(Inventory::Instance->SlotHolding("SoundTrap"), nullptr);
    PlayerController* pc = PlayerController::_playerController;
    pc->PlaceAt({-6.1f, Player()->Position().y, 21.8f}, Quaternion::Identity());
    engine.StepFrames(10);

    Trap* cryo = Place("IceTrap");
    ASSERT_NE(cryo, nullptr);
    EXPECT_EQ(Inventory::Instance->SlotHolding("IceTrap"), nullptr) << "placed, it leaves the inventory";
    ASSERT_TRUE(WalkTo({-10.5f, 0, 22.5f}));  // out of its sphere before it arms
    PlayerController::fpsController->TurnToward(Player()->Position() + Vector3{0, 0.6f, -1});
    Trap* sound = Place("SoundTrap");
    ASSERT_NE(sound, nullptr);
    engine.StepFrames(30);
    const Vector3 c = cryo->node().Position(), s = sound->node().Position();
    std::printf("cryo trap at %.1f %.1f, sound trap at %.1f %.1f\n", c.x, c.z, s.x, s.z);
    ASSERT_GT(Vector3::Distance(c, Player()->Position()), 3.6f);

    // He stands by it: it arms, warns, and blares.
    ASSERT_TRUE(engine.StepUntil([&] { return sound->worked; }, 60 * 4));
    Print();
    EXPECT_EQ(cryo->trapStatus, TrapStatus::active);
    EXPECT_EQ(test::CountTraced("trap_fired", "\"by\":\"player\",\"body\":\"Player\""), 1u);
    EXPECT_EQ(test::CountTraced("noise_heard", "\"level\":3,"), 1u) << "the neighbour hears the blare";

    // Round the corner at a walk (a run would call the neighbour to him instead).
    ASSERT_TRUE(WalkTo({-10.5f, 0, 27.5f}));
    ASSERT_TRUE(
        engine.StepUntil([&] { return EnemyController::Instance->_state == EnemyState::Paralyzed; }, 60 * 20))
        << "neighbour at " << Neighbour().x << " " << Neighbour().z;
    Print();
    const Vector3 frozenAt = Neighbour();
    std::printf("neighbour frozen at %.1f %.1f\n", frozenAt.x, frozenAt.z);
    EXPECT_LT(Vector3::Distance(frozenAt, c), 3.5f) << "caught in the cryo trap's sphere";
    EXPECT_EQ(cryo->trapChargeStatus, TrapChargeStatus::discharged);
    EXPECT_EQ(test::CountTraced("trap_caught", "\"who\":\"neighbor\""), 1u);
    EXPECT_EQ(test::CountTraced("enemy_state_set", "ChasePlayerState"), 0u) << "he never saw the player";

    // Back round, past him and behind his back to the front door, while he stands.
    for (Vector3 to :
         {Vector3{-12.5f, 0, 25}, Vector3{-12.5f, 0, 18}, Vector3{-3, 0, 18}, Vector3{-0.5f, 0, 22.3f}}) {
        ASSERT_TRUE(WalkTo(to, 1));
        Print();
    }
    EXPECT_EQ(EnemyController::Instance->_state, EnemyState::Paralyzed) << "still frozen";
    const Vector3 toPlayer = Player()->Position() - frozenAt;
    EXPECT_LT(Vector3::Dot(EnemyController::Instance->node().Forward(), toPlayer.Normalized()), 0)
        << "behind him";
    EXPECT_EQ(test::CountTraced("enemy_state_set", "ChasePlayerState"), 0u);
    EXPECT_EQ(test::CountTraced("player_caught"), 0u);
}

}  // namespace
