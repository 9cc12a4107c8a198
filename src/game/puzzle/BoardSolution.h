#pragma once
#include <cstdint>
#include <stack>
#include <vector>

#include "game/puzzle/Board.h"

namespace qm {

// A shortest solution: MoveCount + 1 boards, the start position on top of the stack and
// the solved position at the bottom.
class BoardSolution {
public:
    BoardSolution() = default;
    BoardSolution(int32_t moveCount, std::stack<Board, std::vector<Board>> moves)
        : MoveCount(moveCount), Moves(std::move(moves)) {}

    // The stack from the top: element 0 is the start, element k the position after k moves.
    std::vector<Board> ToArray() const;

    int32_t MoveCount = 0;
    std::stack<Board, std::vector<Board>> Moves;
};

}  // namespace qm
