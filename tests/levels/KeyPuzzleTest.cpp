#include <gtest/gtest.h>

#include <string>

#include "game/player/PlayerController.h"
#include "game/puzzle/play/PuzzleController.h"
#include "game/world/AlienKeyPanel.h"
#include "platform/core/Engine.h"
#include "platform/core/EventTrace.h"
#include "platform/core/SceneObject.h"
#include "platform/io/SceneManager.h"
#include "support/LevelSession.h"

using namespace qm;

namespace {

// In the laboratory, the panel opens the key's puzzle for the inactive key in the hands,
// and nothing for empty hands.
TEST(KeyPuzzle, TheLaboratoryPanelOpensThePuzzleForTheKeyInTheHands) {
    test::LevelSession session;
    ASSERT_TRUE(session.prefsOpen);
    Engine engine;
    test::LevelSession::InstallSystems(engine);
    std::string err;
    ASSERT_TRUE(SceneManager::LoadSceneNow(engine, "Level_2", &err)) << err;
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

}  // namespace
