#include <gtest/gtest.h>

#include <random>

#include "PuzzleTestSupport.h"
#include "game/puzzle/LevelSaver.h"
#include "game/puzzle/PackedSearch.h"
#include "game/puzzle/Puzzle.h"
#include "game/puzzle/PuzzleState.h"
#include "platform/io/Resources.h"

namespace qm {
namespace {

using O = BlockOrientation::Orientation;

constexpr std::size_t kBudget = 3000;

// The fast path against the reference: the same outcome, the same boards in the same order
// (blocks, moved block, size), and on unsolvable boards the same search.
// Returns false when the reference ran out of budget and nothing could be compared.
bool ExpectSameAnswer(const Board& board) {
    const Puzzle::SearchResult ref = Puzzle::SolveReference(board, kBudget);
    const Puzzle::SearchResult fast = Puzzle::Solve(board, kBudget);
    if (ref.outcome == Puzzle::SearchOutcome::TooLarge) {
        EXPECT_NE(fast.outcome, Puzzle::SearchOutcome::Unsolvable);
        return false;
    }
    EXPECT_EQ(fast.outcome, ref.outcome);
    if (ref.outcome == Puzzle::SearchOutcome::Unsolvable) {
        EXPECT_EQ(fast.stats.nodes, ref.stats.nodes);
        EXPECT_EQ(fast.stats.knownBoards, ref.stats.knownBoards);
        return true;
    }
    if (!fast.solution) {
        ADD_FAILURE() << "no solution from the fast path";
        return true;
    }
    EXPECT_EQ(fast.solution->MoveCount, ref.solution->MoveCount);
    // Testing goals as they are generated spares the last level of the search.
    EXPECT_LE(fast.stats.nodes, ref.stats.nodes);
    const std::vector<Board> a = fast.solution->ToArray(), b = ref.solution->ToArray();
    EXPECT_EQ(test::DrawAll(a), test::DrawAll(b));
    for (std::size_t k = 0; k < std::min(a.size(), b.size()); ++k) {
        EXPECT_TRUE(a[k].Equals(b[k])) << "step " << k;
        EXPECT_EQ(a[k].HighlightIndex(), b[k].HighlightIndex()) << "step " << k;
        EXPECT_EQ(a[k].Width(), b[k].Width()) << "step " << k;
        EXPECT_EQ(a[k].Height(), b[k].Height()) << "step " << k;
    }
    return true;
}

class PackedSearchTest : public ::testing::Test {
protected:
    void SetUp() override { PuzzleState::ClearCurrentBoard(); }
    void TearDown() override { PuzzleState::ClearCurrentBoard(); }
};

// Random boards of 3 x 3 to 8 x 8, dense and sparse, lengths 1 to 3, the player's car
// anywhere in any row (flush with the exit too), sometimes upright or a truck.
Board RandomBoard(std::mt19937& rng) {
    auto pick = [&](int n) { return int(rng() % uint32_t(n)); };
    const int w = 3 + pick(6), h = 3 + pick(6);
    std::vector<Block> blocks;
    auto fits = [&](const Block& b) {
        for (const Block& o : blocks)
            if (b.Intersects(o)) return false;
        return true;
    };
    const int playerLen = 2 + (pick(8) == 0 ? 1 : 0);
    const bool playerUp = pick(16) == 0;
    for (int tries = 0; tries < 50 && blocks.empty(); ++tries) {
        if (playerUp && playerLen <= h)
            blocks.emplace_back(O::Vertical, pick(h - playerLen + 1), pick(w), playerLen);
        else if (playerLen <= w)
            blocks.emplace_back(O::Horizontal, pick(h), pick(w - playerLen + 1), playerLen);
    }
    if (blocks.empty()) blocks.emplace_back(O::Horizontal, 0, 0, 2);
    const int want = pick(int(PackedSearch::kMaxBlocks));
    for (int tries = 0; tries < 200 && int(blocks.size()) < want; ++tries) {
        const bool vertical = pick(2) == 0;
        const int len = 1 + pick(3);
        if (len > (vertical ? h : w)) continue;
        Block b(vertical ? O::Vertical : O::Horizontal, pick(vertical ? h - len + 1 : h),
                pick(vertical ? w : w - len + 1), len);
        if (fits(b)) blocks.push_back(b);
    }
    return Board(w, h, std::move(blocks));
}

TEST_F(PackedSearchTest, SameAnswersAsTheReferenceOnThousandsOfRandomBoards) {
    std::mt19937 rng(20261224);
    int compared = 0, solved = 0;
    for (int n = 0; n < 3000; ++n) {
        const Board board = RandomBoard(rng);
        ASSERT_TRUE(PackedSearch::Fits(board)) << test::Draw(board);
        SCOPED_TRACE(test::Draw(board));
        if (ExpectSameAnswer(board)) ++compared;
        solved += Puzzle::Solve(board, kBudget).outcome == Puzzle::SearchOutcome::Solved;
        if (HasFailure()) return;
    }
    EXPECT_GT(compared, 2000) << "compared";
    EXPECT_GT(solved, 1000) << "solved";
}

TEST_F(PackedSearchTest, SameAnswersOnEveryPackagedLevel) {
    int levels = 0;
    for (int id = 1; !Resources::ResolvePath("Levels/Level_" + std::to_string(id)).empty(); ++id) {
        SCOPED_TRACE("level " + std::to_string(id));
        const Board board = LevelSaver::LoadFromResources(id)->CreateBoard();
        ASSERT_TRUE(PackedSearch::Fits(board));
        const Puzzle::SearchResult ref = Puzzle::SolveReference(board, Puzzle::kMaxNodes);
        const Puzzle::SearchResult fast = Puzzle::Solve(board);
        ASSERT_EQ(ref.outcome, Puzzle::SearchOutcome::Solved);
        ASSERT_EQ(fast.outcome, Puzzle::SearchOutcome::Solved);
        EXPECT_EQ(test::DrawAll(fast.solution->ToArray()), test::DrawAll(ref.solution->ToArray()));
        ++levels;
    }
    EXPECT_GE(levels, 40);
}

struct OddCase {
    const char* name;
    Board board;
    bool packed;  // takes the fast path
};

// Boards the fast path must refuse go to the reference; those it takes answer alike.
TEST_F(PackedSearchTest, RefusesWhatItCannotPackAndAnswersAlikeOnTheRest) {
    const std::vector<OddCase> cases{
        {"TooWide", Board(9, 3, {Block(O::Horizontal, 1, 0, 2)}), false},
        {"Overlapping", Board(6, 6, {Block(O::Horizontal, 2, 0, 2), Block(O::Vertical, 1, 1, 3)}), false},
        {"OutOfBounds", Board(6, 6, {Block(O::Horizontal, 2, 0, 2), Block(O::Vertical, 5, 3, 2)}), false},
        {"EmptyEntry", Board(6, 6, {Block(O::Horizontal, 2, 0, 2), Block()}), false},
        {"SolvedAlready", Board(6, 6, {Block(O::Horizontal, 2, 5, 2)}), true},
        {"PlayerFlushRight", test::ParseBoard("....AA/....../......"), true},
        {"PlayerUpright", Board(3, 3, {Block(O::Vertical, 0, 0, 2), Block(O::Vertical, 0, 2, 2)}), true},
        {"PlayerTruck", test::ParseBoard("......./AAA..../......."), true},
    };
    for (const OddCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PackedSearch::Fits(c.board), c.packed);
        ExpectSameAnswer(c.board);
    }
}

TEST_F(PackedSearchTest, EdgesOfAnotherShownBoardGoToTheReference) {
    const Board board = test::ParseBoard("....../....../.AA.../....../....../......");
    ASSERT_TRUE(PackedSearch::Fits(board));
    // The play screen shows a 5 x 5 board: its edges are the ones tested.
    PuzzleState::SetCurrentBoard(Board(5, 5, {Block(O::Horizontal, 2, 0, 2)}));
    EXPECT_FALSE(PackedSearch::Fits(board));
    ExpectSameAnswer(board);
}

}  // namespace
}  // namespace qm
