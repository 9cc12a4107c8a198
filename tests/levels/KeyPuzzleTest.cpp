#include <gtest/gtest.h>

#include <string>

#include "game/inventory/Inventory.h"
#include "game/inventory/InventoryItem.h"
#include "game/inventory/UIInventorySlot.h"
#include "game/player/PlayerCarry.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerRaycaster.h"
#include "game/puzzle/Puzzle.h"
#include "game/puzzle_screen/GameController.h"
#include "game/puzzle_screen/PuzzleController.h"
#include "game/world/AlienKeyPanel.h"
#include "platform/core/Engine.h"
#include "platform/core/EventTrace.h"
#include "platform/core/SceneObject.h"
#include "platform/input/InputSystem.h"
#include "support/LevelLoad.h"
#include "support/LevelSession.h"
#include "support/PuzzleScript.h"

using namespace qm;

namespace {

// In the laboratory, the panel opens the key's puzzle for the inactive key in the hands,
// and nothing for empty hands.
TEST(KeyPuzzle, TheLaboratoryPanelOpensThePuzzleForTheKeyInTheHands) {
    test::LevelSession session;
    ASSERT_TRUE(session.prefsOpen);
    Engine engine;
    ASSERT_TRUE(test::LoadScene(engine, "Level_2"));
    engine.StepFrames(2);
    PuzzleController* puzzle = PuzzleController::Instance.Get();
    ASSERT_NE(puzzle, nullptr);
    SceneObject* panel = engine.Find("LabPanel");
    ASSERT_NE(panel, nullptr);
    AlienKeyPanel* lab = panel->GetComponent<AlienKeyPanel>();

    PlayerController::_objInHands = nullptr;
    lab->Use();
    EXPECT_FALSE(puzzle->IsOpen()) << "empty hands: \"NEED_KEY\"";

    PlayerController::_objInHands = engine.Find("AlienKey");
    ASSERT_TRUE(PlayerController::_objInHands);
    EventTrace::Capture();
    lab->Use();
    EXPECT_TRUE(puzzle->IsOpen());
    bool shown = false;
    for (const std::string& line : EventTrace::Captured())
        shown = shown || line.find("\"puzzle_screen\",\"shown\":true") != std::string::npos;
    EventTrace::Close();
    EXPECT_TRUE(shown);
    EXPECT_TRUE(engine.Find("PuzzleScreen")->ActiveSelf());
    PlayerController::_objInHands = nullptr;
}

// The whole way of the key: taken from the laboratory table into the inventory, out of its
// slot into the hand, held to the panel, the board cleared with a finger; the slot then holds
// the activated key and the inactive one is gone.
TEST(KeyPuzzle, TheKeyGoesFromTheTableThroughTheInventoryAndComesBackActivated) {
    test::LevelSession session;
    ASSERT_TRUE(session.prefsOpen);
    Engine engine;
    ASSERT_TRUE(test::LoadScene(engine, "Level_2"));
    engine.StepFrames(2);
    Inventory* inventory = Inventory::Instance.Get();
    PlayerController* player = PlayerController::_playerController;
    ASSERT_TRUE(inventory && player);
    SceneObject* key = engine.Find("AlienKey");
    ASSERT_TRUE(key && key->GetComponent<InventoryItem>());

    PlayerRaycaster::_findedItem = key;
    player->Carry().TakeInHand();
    UIInventorySlot* slot = inventory->SlotHolding("AlienKey");
    ASSERT_NE(slot, nullptr);
    EXPECT_FALSE(key->ActiveSelf());
    slot->Tap();
    ASSERT_EQ(PlayerController::_objInHands.Get(), key);

    EventTrace::Capture();
    engine.Find("LabPanel")->GetComponent<AlienKeyPanel>()->Use();
    PuzzleController* puzzle = PuzzleController::Instance.Get();
    ASSERT_TRUE(puzzle && puzzle->IsOpen());
    engine.Step();
    GameController* gc = GameController::GameControllerObj.Get();
    ASSERT_NE(gc, nullptr);
    const std::vector<Board> path = Puzzle::FindSolutionBFS(GameController::GameBoard)->ToArray();
    std::string err;
    ASSERT_TRUE(InputSystem::Get()->LoadScript(test::PuzzleScriptFor(path, *gc), &err, "key level")) << err;
    ASSERT_TRUE(engine.StepUntil([&] { return !puzzle->IsOpen(); }, int(path.size()) * 2 * 60 + 600));
    EventTrace::Close();

    EXPECT_EQ(inventory->SlotHolding("AlienKey"), nullptr);
    EXPECT_NE(inventory->SlotHolding("AlienKeyActivated"), nullptr);
    EXPECT_NE(inventory->_gameSlotsData.Find("AlienKeyActivated"), nullptr);
    EXPECT_EQ(inventory->_gameSlotsData.Find("AlienKey"), nullptr);
    EXPECT_EQ(PlayerController::_objInHands.Get(), nullptr);
}

}  // namespace
