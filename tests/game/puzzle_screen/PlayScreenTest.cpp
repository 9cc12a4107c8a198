#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "PlayScreenScene.h"
#include "game/foundation/LocalizationText.h"
#include "game/puzzle/LevelData.h"
#include "game/puzzle/Puzzle.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"

namespace qm {
namespace {

using test::PlayScreenScene;

class PlayScreenTest : public PlayScreenScene {
protected:
    void SetUp() override {
        PlayScreenScene::SetUp();
        ASSERT_TRUE(gc->Open(6, [this] { ++cleared; }));
    }
    // B has one free cell to its right, then C, then free cells again.
    void ShowLane() {
        gc->SetPuzzle(Parse("BB.CC./....../AA..../....../....../......"));
        engine.StepFrames(1);
    }
    int cleared = 0;
};

struct SlideCase {
    const char* name;
    float cells;     // how far the finger goes
    float seconds;   // in how long
    int32_t column;  // where B stands after it settles
};

class PlayScreenSlideTest : public PlayScreenTest, public ::testing::WithParamInterface<SlideCase> {};

// Every release lands on a whole cell, never between two, and never over or past C.
TEST_P(PlayScreenSlideTest, LandsOnAWholeCellShortOfTheNextBlock) {
    const SlideCase& c = GetParam();
    ShowLane();
    Drag(1, c.cells, c.seconds);
    BlockMovement* b = BlockObj(1);
    EXPECT_EQ(GameController::GameBoard.Blocks()[1].Column(), c.column);
    EXPECT_EQ(b->thisBlock.Column(), c.column);
    // Exactly on the cell: the same position the board would give it.
    const Vector3 at = b->LocalPosition(), cell = GameController::GetBlockPosition(b->thisBlock);
    EXPECT_FLOAT_EQ(at.x, cell.x);
    EXPECT_FLOAT_EQ(at.y, cell.y);
    EXPECT_FALSE(b->LerpStart);
    std::string drawn = Drawn();
    EXPECT_EQ(drawn.substr(0, 6), c.column == 0 ? "BB.CC." : ".BBCC.");
    EXPECT_EQ(int(GameController::blockpositionList.size()), c.column == 0 ? 0 : 1);
    EXPECT_EQ(GameController::TotalMove, c.column == 0 ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(
    Releases, PlayScreenSlideTest,
    ::testing::Values(SlideCase{"SlowUnderHalfACellGoesBack", 0.4f, 1.0f, 0},
                      SlideCase{"SlowOverHalfACellGoesOn", 0.6f, 1.0f, 1},
                      SlideCase{"TouchWithoutMovingRecordsNothing", 0, 0.5f, 0},
                      // A fling as hard as a finger goes (five cells in a frame) stops at C.
                      SlideCase{"FlingStopsAtTheNextBlock", 5, 0.02f, 1},
                      SlideCase{"DragPastTheNextBlockStopsAtIt", 4, 1.5f, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayScreenTest, AQuickFlickGoesFurtherThanTheFinger) {
    gc->SetPuzzle(Parse("BB..../....../AA..../....../....../......"));
    engine.StepFrames(1);
    Drag(1, 0.7f, 0.05f);
    EXPECT_GE(GameController::GameBoard.Blocks()[1].Column(), 2);
    EXPECT_EQ(GameController::TotalMove, 1);
}

TEST_F(PlayScreenTest, UprightBlocksFollowTheFingerUpAndDown) {
    gc->SetPuzzle(Parse("....../B...../BAA.../....../....../......"));
    engine.StepFrames(1);
    Slide(1, 3);  // down three rows: rows 4 and 5, the bottom
    EXPECT_EQ(GameController::GameBoard.Blocks()[1].Row(), 4);
    Slide(1, -2);
    EXPECT_EQ(GameController::GameBoard.Blocks()[1].Row(), 2);
    EXPECT_EQ(Drawn(), "....../....../BAA.../B...../....../......");
}

TEST_F(PlayScreenTest, UndoAfterThreeMovesRestoresThemInReverse) {
    const std::string start = Drawn();
    std::vector<std::string> seen{start};
    // From level 6: C right, D down, A right (the solution's first three moves).
    const std::vector<Board> path = Puzzle::FindSolutionBFS(GameController::GameBoard)->ToArray();
    for (int k = 1; k <= 3; ++k) {
        const Block& a =
            path[std::size_t(k - 1)].Blocks()[std::size_t(path[std::size_t(k)].HighlightIndex())];
        const Block& b = path[std::size_t(k)].Blocks()[std::size_t(path[std::size_t(k)].HighlightIndex())];
        Slide(path[std::size_t(k)].HighlightIndex(),
              float(a.IsHorizontal() ? b.Column() - a.Column() : b.Row() - a.Row()));
        seen.push_back(Drawn());
    }
    EXPECT_EQ(GameController::TotalMove, 3);
    EXPECT_NE(seen[3], start);
    for (int k = 2; k >= 0; --k) {
        gc->Undo();
        EXPECT_EQ(Drawn(), seen[std::size_t(k)]) << "undo back to " << k;
    }
    EXPECT_EQ(GameController::TotalMove, 0);
    EXPECT_TRUE(GameController::blockpositionList.empty());
    gc->Undo();  // nothing left to undo
    EXPECT_EQ(Drawn(), start);
    // The blocks stand where the board says.
    for (std::size_t i = 0; i < GameController::gameObjs.size(); ++i) {
        const Vector3 at = BlockObj(int(i))->LocalPosition();
        EXPECT_FLOAT_EQ(at.x, GameController::GetBlockPosition(GameController::GameBoard.Blocks()[i]).x);
        EXPECT_FLOAT_EQ(at.y, GameController::GetBlockPosition(GameController::GameBoard.Blocks()[i]).y);
    }
}

TEST_F(PlayScreenTest, FlushWithTheExitClearsAndUndoCannotTakeItBack) {
    gc->SetPuzzle(Parse("....../....../AA..../....../....../......"));
    engine.StepFrames(1);
    Slide(0, 4);  // column 4: flush with the right edge of a 6-wide board
    EXPECT_EQ(GameController::GameBoard.Blocks()[0].Column(), 4);
    EXPECT_TRUE(gc->IsCleared());
    StepSeconds(1);
    EXPECT_EQ(cleared, 1);
    EXPECT_EQ(Count("puzzle_cleared"), 1);
    // The car has driven off to the right of the board.
    EXPECT_GT(BlockObj(0)->LocalPosition().x,
              GameController::GetBlockPosition(Block(BlockOrientation::Orientation::Horizontal, 2, 5, 2)).x);

    gc->Undo();
    Slide(0, -3);  // and the cleared board takes no more moves
    StepSeconds(1);
    EXPECT_EQ(GameController::GameBoard.Blocks()[0].Column(), 4);
    EXPECT_EQ(Count("puzzle_undo"), 0);
    EXPECT_EQ(cleared, 1);
    EXPECT_EQ(Count("puzzle_cleared"), 1);
}

TEST_F(PlayScreenTest, OnASixWideBoardThePlayersCarMayStandOnePastTheEdge) {
    gc->SetPuzzle(Parse("....../....../AA..../....../....../......"));
    engine.StepFrames(1);
    Drag(0, 9, 0.05f);  // flung right past the board
    EXPECT_EQ(GameController::GameBoard.Blocks()[0].Column(), 5);
    StepSeconds(1);
    EXPECT_EQ(cleared, 1);
}

TEST_F(PlayScreenTest, TheHintLeadsToTheExitInTheFewestMoves) {
    const int32_t fewest = Puzzle::FindSolutionBFS(GameController::GameBoard)->MoveCount;
    gc->RequestHint();
    WaitForSearch();
    ASSERT_TRUE(GameController::HintMode);
    for (int step = 0; step < 40 && !gc->IsCleared(); ++step) {
        const std::vector<std::string> hints = Events("puzzle_hint");
        ASSERT_FALSE(hints.empty());
        // The marker stands where the hinted block should go.
        ASSERT_TRUE(GameController::hintObj && GameController::hintObj->ActiveSelf());
        BlockMovement* hinted = nullptr;
        for (std::size_t i = 0; i < GameController::gameObjs.size(); ++i)
            if (BlockObj(int(i))->isthiscurrHintObj) hinted = BlockObj(int(i));
        ASSERT_TRUE(hinted);
        const Vector2 marker = GameController::hintObj->GetComponent<RectTransform>()->anchoredPosition / 100;
        const Vector3 at = hinted->LocalPosition();
        const float cells = hinted->thisBlock.IsHorizontal()
                                ? (marker.x - at.x) / (GameController::BoxSize / 100)
                                : (at.y - marker.y) / (GameController::BoxSize / 100);
        Slide(hinted->thisblockId, cells);
    }
    EXPECT_TRUE(gc->IsCleared());
    EXPECT_EQ(GameController::TotalMove, fewest);
    EXPECT_EQ(int(GameController::blockpositionList.size()), fewest);
    EXPECT_EQ(Count("puzzle_search", "\"started\""), 1);
}

TEST_F(PlayScreenTest, InHintModeOnlyTheHintedBlockMoves) {
    gc->RequestHint();
    WaitForSearch();
    ASSERT_TRUE(GameController::HintMode);
    int other = -1;
    float way = 0;  // a cell toward where it is free to go
    for (std::size_t i = 1; i < GameController::gameObjs.size() && other < 0; ++i) {
        const Board::Movement m = GameController::GameBoard.CalculateMovement(int(i));
        if (BlockObj(int(i))->isthiscurrHintObj || m.Left + m.Right + m.Up + m.Down == 0) continue;
        other = int(i);
        way = m.Left > 0 || m.Up > 0 ? -1 : 1;
    }
    const std::string before = Drawn();
    Slide(other, way);
    EXPECT_EQ(Drawn(), before);
}

TEST_F(PlayScreenTest, ASecondHintRequestWhileTheSolverRunsStartsNoSecondSearch) {
    gc->RequestHint();
    gc->RequestHint();
    engine.Step();  // the search thread starts here
    EXPECT_TRUE(gc->IsSolving());
    gc->RequestHint();
    // The hint button is greyed out meanwhile, so a tap on it does nothing either.
    EXPECT_FALSE(gc->hintbtn->IsInteractable());
    WaitForSearch();
    StepSeconds(0.2f);
    EXPECT_EQ(Count("puzzle_search", "\"started\""), 1);
    EXPECT_EQ(Count("puzzle_search", "\"solved\""), 1);
    EXPECT_TRUE(gc->hintbtn->IsInteractable());
    EXPECT_FALSE(gc->Solvingobj->ActiveSelf());
}

TEST_F(PlayScreenTest, NoHintModeOnABoardWithoutASolution) {
    // A's row is walled off for good by C and D; only E moves.
    gc->SetPuzzle(Parse("...C../...C../...CAA/...D../...D../EE.D.."));
    engine.StepFrames(1);
    gc->RequestHint();
    EXPECT_TRUE(gc->Solvingobj->ActiveSelf());
    WaitForSearch();
    EXPECT_FALSE(GameController::HintMode);
    EXPECT_FALSE(GameController::sln);
    EXPECT_FALSE(GameController::hintObj->ActiveSelf());
    EXPECT_FALSE(gc->Solvingobj->ActiveSelf());
    EXPECT_EQ(Count("puzzle_search", "\"unsolvable\""), 1);
    EXPECT_EQ(Count("puzzle_hint"), 0);
    EXPECT_TRUE(gc->noHintobj->ActiveSelf());
    // Every block still answers the finger.
    Slide(3, 1);
    EXPECT_EQ(GameController::GameBoard.Blocks()[3].Column(), 1);
}

// A valid 16 x 16 level whose exit a column of trucks walls off: the search gives up within
// its memory and the screen says there is no hint, for a few seconds.
TEST_F(PlayScreenTest, ABoardTooLargeToSearchSaysThereIsNoHint) {
    std::ifstream f(std::string(QM_TEST_FIXTURES) + "/hostile/lv_16x16_walled.bytes", std::ios::binary);
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
    LevelData level;
    std::string error;
    ASSERT_EQ(LevelData::Deserialize(bytes, level, error), LevelData::ReadResult::Ok) << error;
    gc->SetPuzzle(level.CreateBoard());
    engine.StepFrames(1);
    EXPECT_FALSE(gc->noHintobj->ActiveSelf());
    gc->RequestHint();
    WaitForSearch();
    EXPECT_EQ(Count("puzzle_search", "\"too_large\""), 1);
    EXPECT_FALSE(GameController::HintMode);
    EXPECT_TRUE(gc->noHintobj->ActiveSelf());
    EXPECT_EQ(gc->noHintobj->GetComponentInChildren<LocalizationText>()->key, "PUZZLE_NO_HINT");
    StepSeconds(GameController::kNoHintSeconds + 0.1f);
    EXPECT_FALSE(gc->noHintobj->ActiveSelf());
}

TEST_F(PlayScreenTest, AnUndoFromBeforeTheHintSearchesAgainFromThere) {
    const std::string start = Drawn();
    const std::vector<Board> path = Puzzle::FindSolutionBFS(GameController::GameBoard)->ToArray();
    const Block& a = path[0].Blocks()[std::size_t(path[1].HighlightIndex())];
    const Block& b = path[1].Blocks()[std::size_t(path[1].HighlightIndex())];
    Slide(path[1].HighlightIndex(), float(a.IsHorizontal() ? b.Column() - a.Column() : b.Row() - a.Row()));
    ASSERT_EQ(GameController::TotalMove, 1);
    gc->RequestHint();
    WaitForSearch();
    ASSERT_TRUE(GameController::HintMode);
    gc->Undo();  // back to the level's start, which the shown solution never passed
    WaitForSearch();
    EXPECT_EQ(Count("puzzle_search", "\"started\""), 2);
    EXPECT_EQ(Drawn(), start);
    // The new hint is the first move of a shortest solution from here.
    ASSERT_GE(Count("puzzle_hint"), 2);
    const std::string last = Events("puzzle_hint").back();
    EXPECT_NE(last.find("\"block\":" + std::to_string(path[1].HighlightIndex())), std::string::npos) << last;
}

TEST_F(PlayScreenTest, ALevelOpenedWhileTheLastOneIsWinningIsNotClearedByIt) {
    gc->SetPuzzle(Parse("....../....../AA..../....../....../......"));
    engine.StepFrames(1);
    Drag(0, 9, 0.05f);
    ASSERT_TRUE(gc->IsCleared());
    ASSERT_TRUE(gc->Open(6));  // before the half second after the win is up
    StepSeconds(1);
    EXPECT_EQ(cleared, 0);
    EXPECT_EQ(Count("puzzle_cleared"), 0);
    EXPECT_FALSE(gc->IsCleared());
}

TEST_F(PlayScreenTest, OpeningAnotherLevelStartsTheHistoryAfresh) {
    gc->SetPuzzle(Parse("BB..../....../AA..../....../....../......"));
    engine.StepFrames(1);
    Slide(1, 2);
    ASSERT_EQ(GameController::blockpositionList.size(), 1u);
    ASSERT_TRUE(gc->Open(1));
    EXPECT_TRUE(GameController::blockpositionList.empty());
    EXPECT_EQ(GameController::TotalMove, 0);
    EXPECT_FALSE(GameController::HintMode);
    gc->Undo();
    EXPECT_EQ(Count("puzzle_undo"), 0);
    EXPECT_FALSE(gc->Open(999));  // a missing level leaves the screen as it was
    EXPECT_EQ(gc->LevelNumber(), 1);
}

}  // namespace
}  // namespace qm
