#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>

#include "PuzzleTestSupport.h"
#include "game/puzzle/LevelData.h"
#include "game/puzzle/PackedSearch.h"
#include "game/puzzle/Puzzle.h"
#include "game/puzzle/PuzzleState.h"

namespace qm {
namespace {

using test::Draw;
using test::DrawAll;
using test::ParseBoard;

// Every step of a solution must be one of the generated slides of the step before.
void ExpectValidPath(const std::vector<Board>& path) {
    for (std::size_t k = 1; k < path.size(); ++k) {
        std::vector<Board> next = path[k - 1].GetLegalMoves();
        EXPECT_NE(std::find(next.begin(), next.end(), path[k]), next.end()) << "step " << k;
    }
}

class PuzzleTest : public ::testing::Test {
protected:
    void SetUp() override { PuzzleState::ClearCurrentBoard(); }
};

TEST_F(PuzzleTest, StraightOut) {
    auto sln = Puzzle::FindSolutionBFS(ParseBoard("....../....../.AA.../....../....../......"));
    ASSERT_TRUE(sln);
    EXPECT_EQ(sln->MoveCount, 1);
    EXPECT_EQ(DrawAll(sln->ToArray()),
              (std::vector<std::string>{"....../....../.AA.../....../....../......",
                                        "....../....../.....A/....../....../......"}));
}

TEST_F(PuzzleTest, AlreadySolved) {
    Board b(6, 6, {Block(BlockOrientation::Orientation::Horizontal, 2, 5, 2)});
    auto sln = Puzzle::FindSolutionBFS(b);
    ASSERT_TRUE(sln);
    EXPECT_EQ(sln->MoveCount, 0);
    ASSERT_EQ(sln->Moves.size(), 1u);
    EXPECT_TRUE(sln->Moves.top().Equals(b));
}

TEST_F(PuzzleTest, BoxedInHasNoSolution) {
    Puzzle::SearchStats stats;
    // Block 0 sits flush right behind a column that is full for good; E still wanders about.
    EXPECT_FALSE(Puzzle::FindSolutionBFS(ParseBoard("...C../...C../...CAA/...D../...D../EE.D.."), &stats));
    EXPECT_GT(stats.nodes, 1u);
    EXPECT_FALSE(Puzzle::FindSolutionBFS(ParseBoard("BAAC/BDDC")));
}

TEST_F(PuzzleTest, StartBoardIsNotKnownSoItIsReachedAgain) {
    // Only D moves, between two places: start -> other -> start again (as a new node).
    Puzzle::SearchStats stats;
    EXPECT_FALSE(Puzzle::FindSolutionBFS(ParseBoard("BAACDD./B..CEEE/B..CFFF"), &stats));
    EXPECT_EQ(stats.knownBoards, 2u);
    EXPECT_EQ(stats.nodes, 3u);
}

struct TieCase {
    const char* name;
    const char* board;
    int moves;
    const char* firstStep;  // the position after the first move
};

class PuzzleTieTest : public PuzzleTest, public ::testing::WithParamInterface<TieCase> {};

TEST_P(PuzzleTieTest, FirstGeneratedSolutionWins) {
    const TieCase& c = GetParam();
    auto sln = Puzzle::FindSolutionBFS(ParseBoard(c.board));
    ASSERT_TRUE(sln);
    EXPECT_EQ(sln->MoveCount, c.moves);
    std::vector<Board> path = sln->ToArray();
    ASSERT_EQ(path.size(), std::size_t(c.moves) + 1);
    std::string first = Draw(path[1]);
    std::replace(first.begin(), first.end(), '\n', '/');
    EXPECT_EQ(first, c.firstStep);
    ExpectValidPath(path);
}

INSTANTIATE_TEST_SUITE_P(Ties, PuzzleTieTest,
                         ::testing::Values(
                             // B can clear the row going up or down: up is generated first.
                             TieCase{"UpBeforeDown", "....../...B../AA.B../....../....../......", 2,
                                     "...B../...B../AA..../....../....../......"},
                             // Up is blocked; of the two downward places the farther comes first.
                             TieCase{"FartherFirst", "...BB./...C../AA.C../....../....../......", 2,
                                     "...BB./....../AA..../....../...C../...C.."},
                             // B and C both block; clearing either first gives three moves, B comes before C.
                             TieCase{"LowerIndexFirst", "....../..B.C./AAB.C./....C./....../......", 3,
                                     "..B.../..B.C./AA..C./....C./....../......"},
                             // B may free C by going right or left, and D could free C's way down: B's right
                             // slide, farthest first, wins.
                             TieCase{"RightFarthestBeforeLeft", "..BB../...C../AA.C../...DD./....../......",
                                     3, "....BB/...C../AA.C../...DD./....../......"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PuzzleTest, KnownHardPuzzleTakesFiftyOneMoves) {
    Board b = ParseBoard("BCDDE./BCF.EG/B.FAAG/HHHI.G/..JIKK/LLJMM.");
    Puzzle::SearchStats stats;
    auto sln = Puzzle::FindSolutionBFS(b, &stats);
    ASSERT_TRUE(sln);
    EXPECT_EQ(sln->MoveCount, 51);
    std::vector<Board> path = sln->ToArray();
    ASSERT_EQ(path.size(), 52u);
    EXPECT_TRUE(path.front().Equals(b));
    EXPECT_GE(path.back().Blocks()[0].Column(), 5);
    ExpectValidPath(path);
    // Positions cut by the bound are known without becoming nodes.
    EXPECT_LE(stats.nodes, stats.knownBoards + 1);
}

}  // namespace
}  // namespace qm

namespace qm {
namespace {

class PuzzleBudgetTest : public ::testing::Test {
protected:
    void SetUp() override { PuzzleState::ClearCurrentBoard(); }
};

// Past its node budget the search answers "too large", which the hint button can tell
// from "unsolvable"; within it the answer is the unbounded one.
TEST_F(PuzzleBudgetTest, PastTheBudgetIsTooLargeNotUnsolvable) {
    // 16 x 16: a truck of 16 walls off the exit, 13 free cars wander: billions of positions.
    std::ifstream f(std::string(QM_TEST_FIXTURES) + "/hostile/huge_unsolvable.txt");
    const Board huge =
        test::ParseBoard(std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()));
    ASSERT_EQ(huge.Width(), 16);
    Puzzle::SearchResult r = Puzzle::Solve(huge, 20000);
    EXPECT_EQ(r.outcome, Puzzle::SearchOutcome::TooLarge);
    EXPECT_FALSE(r.solution);
    EXPECT_EQ(r.stats.nodes, 20000u);

    const Board boxed = test::ParseBoard("...C../...C../...CAA/...D../...D../EE.D..");
    EXPECT_EQ(Puzzle::Solve(boxed).outcome, Puzzle::SearchOutcome::Unsolvable);
    const Board hardest = test::ParseBoard("BCDDE./BCF.EG/B.FAAG/HHHI.G/..JIKK/LLJMM.");
    Puzzle::SearchResult full = Puzzle::Solve(hardest);
    ASSERT_EQ(full.outcome, Puzzle::SearchOutcome::Solved);
    EXPECT_EQ(full.solution->MoveCount, 51);
    // A budget of exactly the nodes it needs still answers; one fewer does not.
    EXPECT_EQ(Puzzle::Solve(hardest, full.stats.nodes).outcome, Puzzle::SearchOutcome::Solved);
    EXPECT_EQ(Puzzle::Solve(hardest, full.stats.nodes - 1).outcome, Puzzle::SearchOutcome::TooLarge);
}

// A hint on any board the readers accept stays under 64 MB: the budget follows what a node of
// the board's search costs. The walled 16 x 16 level (valid, 849 bytes) once took 491 MB.
TEST_F(PuzzleBudgetTest, EveryBoardsSearchStaysWithinItsBytes) {
    const Board sixBySix = test::ParseBoard("BCDDE./BCF.EG/B.FAAG/HHHI.G/..JIKK/LLJMM.");
    EXPECT_LE(Puzzle::NodeBudget(sixBySix) * PackedSearch::kNodeBytes, Puzzle::kSearchBytes);
    EXPECT_GT(Puzzle::NodeBudget(sixBySix), std::size_t(500000));
    for (std::size_t blocks : {std::size_t(1), std::size_t(18), std::size_t(64), std::size_t(128)}) {
        EXPECT_GT(Puzzle::ReferenceNodeBudget(blocks), 0u);
        EXPECT_LE(Puzzle::ReferenceNodeBudget(blocks), Puzzle::kMaxNodes);
    }
    EXPECT_LT(Puzzle::ReferenceNodeBudget(128), Puzzle::ReferenceNodeBudget(18));

    std::ifstream f(std::string(QM_TEST_FIXTURES) + "/hostile/lv_16x16_walled.bytes", std::ios::binary);
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
    LevelData level;
    std::string error;
    ASSERT_EQ(LevelData::Deserialize(bytes, level, error), LevelData::ReadResult::Ok) << error;
    const Board walled = level.CreateBoard();
    ASSERT_FALSE(PackedSearch::Fits(walled));
    const Puzzle::SearchResult r = Puzzle::Solve(walled);
    EXPECT_EQ(r.outcome, Puzzle::SearchOutcome::TooLarge);
    EXPECT_EQ(r.stats.nodes, Puzzle::NodeBudget(walled));
    EXPECT_LE(r.stats.peakBytes, Puzzle::kSearchBytes);
}

}  // namespace
}  // namespace qm
