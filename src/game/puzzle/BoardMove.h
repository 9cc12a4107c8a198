#pragma once
#include <cstdint>
#include <memory>
#include <unordered_set>

#include "game/puzzle/Board.h"

namespace qm {

// One node of the solver's search: a position and the node it was reached from.
class BoardMove {
public:
    BoardMove(qm::Board board, int32_t moveCount, const BoardMove* previousMove)
        : Board(std::move(board)), MoveCount(moveCount), PreviousMove(previousMove) {}

    qm::Board Board;
    int32_t MoveCount = 0;
    const BoardMove* PreviousMove = nullptr;  // none for the start node
    // Only the start node gets one; the search keeps its own known set.
    std::shared_ptr<std::unordered_set<qm::Board>> KnownBoards;
};

}  // namespace qm
