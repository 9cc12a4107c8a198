#include <gtest/gtest.h>

#include "game/puzzle/BoardText.h"
#include "game/puzzle/LevelGenerator.h"
#include "game/puzzle/LevelSaver.h"
#include "game/puzzle/Puzzle.h"
#include "game/puzzle/PuzzleState.h"
#include "platform/io/Resources.h"

namespace qm {
namespace {

TEST(PackagedLevelsTest, ALadderOfDifferentSolvableLevels) {
    PuzzleState::ClearCurrentBoard();
    std::vector<Board> boards;
    std::vector<int32_t> moves;
    for (int id = 1; !Resources::ResolvePath("Levels/Level_" + std::to_string(id)).empty(); ++id) {
        SCOPED_TRACE("level " + std::to_string(id));
        auto level = LevelSaver::LoadFromResources(id);
        ASSERT_TRUE(level);
        const Board board = level->CreateBoard();
        ASSERT_FALSE(board.Blocks().empty());
        const Block& player = board.Blocks()[0];
        EXPECT_TRUE(player.IsHorizontal());
        EXPECT_EQ(player.Length(), 2);
        EXPECT_EQ(player.Row(), Board::HoleRow);
        std::string error;
        EXPECT_TRUE(BoardText::Format(board, error)) << error;  // in bounds, no overlaps
        const Puzzle::SearchResult r = Puzzle::Solve(board);
        ASSERT_EQ(r.outcome, Puzzle::SearchOutcome::Solved);
        EXPECT_GE(r.solution->MoveCount, 2);
        // The hint's search stays small on every level (smaller still on the short ones),
        // so the answer comes at once: boards generated over all its passes.
        EXPECT_LE(r.stats.generated, r.solution->MoveCount <= 12 ? 8000u : 40000u);
        for (std::size_t k = 0; k < boards.size(); ++k)
            EXPECT_FALSE(LevelGenerator::SameUpToNames(boards[k], board))
                << "the same board as level " << k + 1;
        if (!moves.empty()) {
            EXPECT_GE(r.solution->MoveCount, moves.back()) << "shorter than the level before";
        }
        boards.push_back(board);
        moves.push_back(r.solution->MoveCount);
    }
    ASSERT_GE(moves.size(), 40u);
    // Short ones to learn on first; the in-world key opens level 6: a real puzzle, but a fair one.
    EXPECT_LE(moves[0], 3);
    EXPECT_LE(moves[2], 5);
    EXPECT_EQ(boards[5].Width(), 6);
    EXPECT_GE(moves[5], 6);
    EXPECT_LE(moves[5], 14);
    EXPECT_GE(moves.back(), 40);
}

TEST(PackagedLevelsTest, BoardsAreTheSameUpToTheBlocksNames) {
    std::string error;
    const Board a = *BoardText::Parse("..B.../..B.../AA.CC./....../....../......", error);
    // C and B numbered the other way round.
    const Board b(6, 6, {a.Blocks()[0], a.Blocks()[2], a.Blocks()[1]});
    EXPECT_TRUE(LevelGenerator::SameUpToNames(a, b));
    EXPECT_FALSE(a.Equals(b));
    const Board moved = *BoardText::Parse("..B.../..B.../AA..CC/....../....../......", error);
    EXPECT_FALSE(LevelGenerator::SameUpToNames(a, moved));
    // The player's car is not a name to swap.
    const Board swapped(6, 6, {a.Blocks()[2], a.Blocks()[0], a.Blocks()[1]});
    EXPECT_FALSE(LevelGenerator::SameUpToNames(a, swapped));
}

}  // namespace
}  // namespace qm
