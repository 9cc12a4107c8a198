#include <gtest/gtest.h>

#include "PuzzleTestSupport.h"
#include "game/puzzle/Board.h"
#include "game/puzzle/Extensions.h"
#include "game/puzzle/PuzzleState.h"

namespace qm {
namespace {

using test::DrawAll;
using test::ParseBoard;
using O = BlockOrientation::Orientation;

class BoardTest : public ::testing::Test {
protected:
    void SetUp() override { PuzzleState::ClearCurrentBoard(); }
    void TearDown() override { PuzzleState::ClearCurrentBoard(); }
};

TEST_F(BoardTest, MoveOrderOnSixBySix) {
    // Block 0's slides first (right farthest first, then left farthest first), then block 1
    // (vertical: up then down), then block 2 (horizontal, right then left).
    Board b = ParseBoard("....../....../..AA../....B./CC..B./......");
    EXPECT_EQ(DrawAll(b.GetLegalMoves()), (std::vector<std::string>{
                                              "....../....../.....A/....B./CC..B./......",  // past the edge
                                              "....../....../....AA/....B./CC..B./......",
                                              "....../....../...AA./....B./CC..B./......",
                                              "....../....../AA..../....B./CC..B./......",
                                              "....../....../.AA.../....B./CC..B./......",
                                              "....B./....B./..AA../....../CC..../......",  // B hits nothing above
                                              "....../....B./..AA../....B./CC..../......",
                                              "....../....../..AA../....../CC..B./....B.",
                                              "....../....../..AA../....B./..CC B./......",
                                          }));
}

}  // namespace
}  // namespace qm
