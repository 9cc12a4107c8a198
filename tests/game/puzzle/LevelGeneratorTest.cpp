#include <gtest/gtest.h>

#include "game/puzzle/LevelGenerator.h"
#include "game/puzzle/Puzzle.h"
#include "game/puzzle/PuzzleState.h"

namespace qm {
namespace {

TEST(LevelGeneratorTest, ClusterDistancesAgreeWithTheSolver) {
    PuzzleState::ClearCurrentBoard();
    LevelGenerator gen(7);
    int checked = 0;
    for (int round = 0; round < 6; ++round) {
        LevelGenerator::Cluster c = gen.Explore(gen.RandomBoard(round % 2 ? 5 : 6));
        ASSERT_EQ(c.states.size(), c.distance.size());
        for (std::size_t i = 0; i < c.states.size(); i += 1 + c.states.size() / 25) {
            auto sln = Puzzle::FindSolutionBFS(c.states[i]);
            EXPECT_EQ(sln ? sln->MoveCount : -1, c.distance[i]);
            ++checked;
        }
    }
    EXPECT_GT(checked, 30);
}

TEST(LevelGeneratorTest, LadderRisesAndUsesDistinctBoards) {
    LevelGenerator gen(3);
    std::vector<LevelGenerator::Level> levels = gen.Generate({{5, 2}, {5, 4}, {6, 3}, {6, 6}}, 2, 6);
    ASSERT_EQ(levels.size(), 4u);
    for (std::size_t i = 0; i < levels.size(); ++i) {
        EXPECT_GE(levels[i].moves, 2);
        EXPECT_EQ(levels[i].board.Blocks()[0].Row(), Board::HoleRow);
        for (std::size_t j = 0; j < i; ++j) EXPECT_FALSE(levels[i].board.Equals(levels[j].board));
    }
    EXPECT_LE(levels[0].moves, levels[1].moves);
    EXPECT_EQ(levels[2].board.Width(), 6);
    EXPECT_LE(levels[2].moves, levels[3].moves);
}

}  // namespace
}  // namespace qm
