#pragma once
#include <cstddef>

#include "game/puzzle/Board.h"
#include "game/puzzle/Puzzle.h"

namespace qm {

// The solver's fast path: the answer of Puzzle::SolveReference's breadth-first search, over
// positions packed into one machine word (3 bits per block along its axis), with the cells
// of a position as 64-bit masks (by rows and by columns) and each block's free run read from
// a table by its place and its lane's cells. Goals are tested as boards are generated: the queue keeps
// generation order, so the first goal generated is the first the reference takes, and the
// last level of the search is never expanded. It searches in passes, each skipping the
// positions from which the moves made plus the fewest still needed (one for block 0, one for
// each block in its way) pass a bound, raised pass by pass: short answers are found without
// going through every position nearer the start. Boards come back as Board values only for the
// answer.
class PackedSearch {
public:
    // Up to 8 x 8 cells, up to 21 blocks (3 bits each in 63 bits).
    static constexpr int kMaxSide = 8;
    static constexpr std::size_t kMaxBlocks = 21;

    // Whether the board fits: sides and block count above, blocks of length 1 to the side
    // (the player's at least 2) inside the board and apart, and edges tested against the
    // board's own size. Anything else goes to the reference search.
    static bool Fits(const Board& initial);

    // What one more node may cost at most: the node, and its share of the known table (at
    // most a quarter full, half again while it grows).
    static constexpr std::size_t kNodeBytes = 32 + 48;

    // Precondition: Fits(initial).
    static Puzzle::SearchResult Solve(const Board& initial, std::size_t nodeBudget);
};

}  // namespace qm
