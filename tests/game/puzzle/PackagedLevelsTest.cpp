#include <gtest/gtest.h>

#include "game/puzzle/BoardText.h"
#include "game/puzzle/LevelSaver.h"
#include "game/puzzle/Puzzle.h"
#include "game/puzzle/PuzzleState.h"
#include "platform/io/Resources.h"

namespace qm {
namespace {

TEST(PackagedLevelsTest, LadderOfSolvableLevels) {
    PuzzleState::ClearCurrentBoard();
    std::vector<int32_t> moves;
    std::vector<int32_t> widths;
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
        auto sln = Puzzle::FindSolutionBFS(board);
        ASSERT_TRUE(sln);
        EXPECT_GE(sln->MoveCount, 2);
        moves.push_back(sln->MoveCount);
        widths.push_back(board.Width());
    }
    ASSERT_GE(moves.size(), 40u);
    // The in-world key opens level 6: a real puzzle, but a fair first one.
    EXPECT_EQ(widths[5], 6);
    EXPECT_GE(moves[5], 6);
    EXPECT_LE(moves[5], 14);
    int32_t last6 = 0, hardest = 0, small = 0;
    for (std::size_t i = 0; i < moves.size(); ++i) {
        if (widths[i] == 5) {
            ++small;
            continue;
        }
        EXPECT_EQ(widths[i], 6);
        EXPECT_GE(moves[i], last6) << "level " << i + 1 << " is easier than the one before";
        last6 = moves[i];
        hardest = std::max(hardest, moves[i]);
    }
    EXPECT_GE(small, 2);
    EXPECT_GE(hardest, 40);
}

}  // namespace
}  // namespace qm
