#pragma once
#include <cstddef>
#include <optional>

#include "game/puzzle/Board.h"
#include "game/puzzle/BoardSolution.h"

namespace qm {

class Puzzle {
public:
    // What one search cost, for the benchmark and the level generator.
    struct SearchStats {
        std::size_t nodes = 0;        // search nodes created, start included
        std::size_t knownBoards = 0;  // size of the known set at the end
        std::size_t peakBytes = 0;    // nodes, their block arrays and the known set's table
    };

    // Breadth-first search for a shortest solution; none when block 0 can never get out.
    // Among equally short solutions the one whose moves come first in GetLegalMoves wins.
    static std::optional<BoardSolution> FindSolutionBFS(const Board& initial, SearchStats* stats = nullptr);
};

}  // namespace qm
