/*
 * Checks the way into and out of the puzzle: what the player holds decides whether it opens, and
 * only a cleared board swaps the keys, reports it and moves the quest on. The fixture stands in
 * for the player and the inventory, so a test sets the held object, opens the puzzle, plays or
 * leaves it, and reads the recorded swaps and traced events. The controller is wired by hand and
 * the interfaces are provided before the first frames run.
 */
#include <gtest/gtest.h>

#include "PlayScreenScene.h"
#include "game/foundation/ConstNames.h"
#include "game/puzzle/Puzzle.h"
#include "game/puzzle_screen/PuzzleController.h"
#include "game/quests/QuestController.h"
#include "game/world/WorldInventory.h"
#include "game/world/WorldPlayer.h"
#include "platform/core/LevelContext.h"
#include "platform/io/SceneFile.h"
#include "platform/render/Camera.h"
#include "platform/storage/DataFolder.h"
#include "platform/ui/Button.h"

namespace qm {
namespace {

// The house around the screen: the HUD (for its pop-ups, in English), the two keys, the
// player's camera and the puzzle's; the fixture is the player's hand and the inventory,
// reached as the game reaches them.
class PuzzleControllerTest : public test::PlayScreenScene, public WorldPlayer, public WorldInventory {
protected:
    // The base set-up has to come first, since it creates the screen and game controller that are
    // wired in below.
    void SetUp() override {
        PlayScreenScene::SetUp();
        DataFolder::SetPath(dir.Path());
        std::string error;
        world = SceneFile::LoadTemplate(engine, R"({"name": "World", "children": [
            {"name": "Localization", "components": [
                {"type": "Localization", "languageFiles": ["Languages/English"]}]},
            {"name": "HUD", "template": "HUD/LevelHUD"},
            {"name": "AlienKey"}, {"name": "AlienKeyActivated"}, {"name": "Stone"},
            {"name": "MainCamera", "components": [{"type": "Camera"}]},
            {"name": "PuzzleCamera", "components": [{"type": "Camera"}]}]})",
                                        "world.json", nullptr, &error);
        ASSERT_TRUE(world) << error;
        SceneObject* o = engine.CreateObject("PuzzleController");
        pc = o->AddComponent<PuzzleController>();
        pc->alienKey = Find("AlienKey");
        pc->alienKeyActivated = Find("AlienKeyActivated");
        pc->puzzle = screen;
        pc->controller = gc;
        pc->canvas = Find("HUD");
        pc->mainCamera = Find("MainCamera")->GetComponent<Camera>();
        pc->puzzleCamera = Find("PuzzleCamera")->GetComponent<Camera>();
        // The starting state is the house view: puzzle camera off and screen hidden. Opening the
        // puzzle must flip both, and leaving must flip them back.
        pc->puzzleCamera->SetEnabled(false);
        screen->SetActive(false);
        // Provided before the frames below, so the controller finds both interfaces from its first
        // step.
        engine.Context().Provide<WorldPlayer>(*this);
        engine.Context().Provide<WorldInventory>(*this);
        engine.StepFrames(2);
    }
    SceneObject* ObjInHands() const override { return held; }
    SceneObject* FindedItem() const override { return nullptr; }
    Component* FindedNote() const override { return nullptr; }
    void PlacePlayer(Vector3, Quaternion) override {}
    // Only the names are recorded. The held object does not change, so a test sees exactly which
    // swaps were asked for and how often.
    void SwapAlienKeys(SceneObject& heldKey, SceneObject& activated) override {
        removed.push_back(heldKey.name);
        added.push_back(activated.name);
    }
    void HandOverValve(SceneObject&, Node&) override {}
    // Looks at the direct children of the world only, hidden ones included, and gives null when no
    // name matches.
    SceneObject* Find(const char* name) {
        for (Node* ch : world->node.Children())
            if (ch->Owner().name == name) return &ch->Owner();
        return nullptr;
    }
    std::string LastPopup() const {
        const std::vector<std::string> p = Events("popup");
        return p.empty() ? "" : p.back();
    }
    // Plays the shortest solution on the screen with the finger.
    void SolveOnScreen() {
        // The whole path is worked out before the first slide, because each slide changes the
        // current board.
        const std::vector<Board> path = Puzzle::FindSolutionBFS(GameController::GameBoard)->ToArray();
        for (std::size_t k = 1; k < path.size(); ++k) {
            // Each board on the path names the block that moved to reach it. The difference from
            // the board before is the signed distance in cells: from column 1 to 3 slides by 2,
            // from row 3 to 1 by -2.
            const int32_t i = path[k].HighlightIndex();
            const Block& a = path[k - 1].Blocks()[std::size_t(i)];
            const Block& b = path[k].Blocks()[std::size_t(i)];
            Slide(i, float(a.IsHorizontal() ? b.Column() - a.Column() : b.Row() - a.Row()));
        }
        // Clearing is acted on a moment after the last slide, so time has to pass before a test
        // looks at the result.
        StepSeconds(1);
    }
    // Reads the screen object itself, apart from what the controller reports through IsOpen.
    bool Open() const { return screen->ActiveSelf(); }

    SceneObject* world = nullptr;
    PuzzleController* pc = nullptr;
    SceneObject* held = nullptr;
    std::vector<std::string> removed, added;
};

TEST_F(PuzzleControllerTest, WithoutTheInactiveKeyInHandThePuzzleStaysShut) {
    struct Case {
        const char* hand;
        const char* popupKey;
    };
    // Empty hands and a wrong object get the same message; a key that is already activated gets
    // its own. In all three the HUD stays up and no puzzle_screen event is traced.
    for (const Case& c : {Case{nullptr, "NEED_KEY"}, Case{"Stone", "NEED_KEY"},
                          Case{"AlienKeyActivated", "KEY_ACTIVATED_ALREADY"}}) {
        SCOPED_TRACE(c.hand ? c.hand : "empty hands");
        held = c.hand ? Find(c.hand) : nullptr;
        pc->OpenMiniGame();
        engine.Step();
        EXPECT_FALSE(Open());
        EXPECT_FALSE(pc->IsOpen());
        EXPECT_TRUE(Find("HUD")->ActiveSelf());
        EXPECT_NE(LastPopup().find(std::string("\"key\":\"") + c.popupKey + "\""), std::string::npos)
            << LastPopup();
    }
    EXPECT_EQ(Count("puzzle_screen"), 0);
}

TEST_F(PuzzleControllerTest, OnlyAClearedBoardActivatesTheKey) {
    held = Find("AlienKey");
    pc->OpenMiniGame();
    engine.Step();
    ASSERT_TRUE(Open());
    EXPECT_FALSE(Find("HUD")->ActiveSelf());
    EXPECT_TRUE(pc->puzzleCamera->Enabled());
    EXPECT_FALSE(pc->mainCamera->Enabled());
    EXPECT_EQ(gc->LevelNumber(), GameController::kKeyLevel);

    // Neither a stray call nor leaving by the close button activates anything.
    pc->FinishMiniGame();
    EXPECT_TRUE(Open());
    // Raises the button's event directly. No frame is stepped before the checks, so closing has to
    // take effect within the call.
    gc->Homebtn->onClick.Raise();
    EXPECT_FALSE(Open());
    EXPECT_TRUE(Find("HUD")->ActiveSelf());
    EXPECT_TRUE(pc->mainCamera->Enabled());
    // The same call after leaving: a closed, unsolved puzzle must not swap the keys either.
    pc->FinishMiniGame();
    EXPECT_TRUE(removed.empty());
    EXPECT_TRUE(added.empty());
    EXPECT_EQ(Count("key_activated"), 0);

    // Opened again, the board starts afresh and clearing it swaps the keys.
    pc->OpenMiniGame();
    engine.Step();
    ASSERT_TRUE(Open());
    SolveOnScreen();
    // Comparing whole lists also proves that the swap happened once and in the right direction.
    EXPECT_EQ(removed, std::vector<std::string>{"AlienKey"});
    EXPECT_EQ(added, std::vector<std::string>{"AlienKeyActivated"});
    // Nobody pressed the close button this time: clearing the board shuts the screen and brings
    // the HUD back.
    EXPECT_FALSE(Open());
    EXPECT_TRUE(Find("HUD")->ActiveSelf());
    // The closing quote is part of the search text, so KEY_ACTIVATED_ALREADY would not match.
    EXPECT_NE(LastPopup().find("\"key\":\"KEY_ACTIVATED\""), std::string::npos) << LastPopup();
    EXPECT_EQ(Count("key_activated"), 1);
    pc->FinishMiniGame();  // once only
    EXPECT_EQ(Count("key_activated"), 1);
}

TEST_F(PuzzleControllerTest, TheClearedBoardFinishesTheRunningQuest) {
    SceneObject* q = engine.CreateObject("Quests");
    auto* quests = q->AddComponent<QuestController>();
    engine.StepFrames(1);
    // The quest must be running before the board is cleared. Clearing finishes 9 and makes 10
    // active with no further call from the test.
    quests->StartQuest(quests->QuestByNumber(9), true);
    ASSERT_EQ(QuestController::ActiveQuestNumber(), 9);
    held = Find("AlienKey");
    pc->OpenMiniGame();
    engine.Step();
    SolveOnScreen();
    EXPECT_EQ(Count("quest_finish", "\"quest\":9"), 1);
    EXPECT_EQ(QuestController::ActiveQuestNumber(), 10);
}

}  // namespace
}  // namespace qm
