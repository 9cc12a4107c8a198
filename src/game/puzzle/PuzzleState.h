#pragma once
#include <cstdint>
#include <optional>

#include "game/puzzle/Board.h"

namespace qm {

// The play screen's current board, shared with the move generator: slides are tested for
// the board edges against its size, and generated boards take that size. While no board
// is set, each board's own size is used. The size is readable from the solver's thread.
class PuzzleState {
public:
    static void SetCurrentBoard(const Board& board);
    static void ClearCurrentBoard();
    static std::optional<Board> CurrentBoard();

    // Size used for the edge test of `self`: the current board's, or self's own when unset.
    static int32_t EdgeWidth(const Board& self);
    static int32_t EdgeHeight(const Board& self);
};

}  // namespace qm
