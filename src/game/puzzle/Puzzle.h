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
        std::size_t generated = 0;    // boards produced by move generation, repeats included
        std::size_t peakBytes = 0;    // nodes, their block arrays and the known set's table
    };

    enum class SearchOutcome {
        Solved,
        Unsolvable,  // every reachable position was seen and none lets block 0 out
        TooLarge,    // the node budget ran out first: whether it can be solved is not known
    };

    struct SearchResult {
        SearchOutcome outcome = SearchOutcome::Unsolvable;
        std::optional<BoardSolution> solution;  // when Solved
        SearchStats stats;
    };

    // Nodes one search may create by default: at most kMaxNodes, and no more than fit in
    // kSearchBytes at what a node of the board's search costs (the fast path's nodes are
    // small, the reference's grow with the blocks), so that a hint on any board a reader
    // accepts stays well under 64 MB. The largest searches on 6 x 6 boards take a few hundred
    // thousand nodes.
    static constexpr std::size_t kMaxNodes = std::size_t(1) << 20;
    static constexpr std::size_t kSearchBytes = std::size_t(48) << 20;
    static std::size_t NodeBudget(const Board& initial);
    // What one more node of the board's search may cost at most, its share of the known set
    // included.
    static std::size_t NodeBytes(const Board& initial);
    // The reference search's budget for a board of so many blocks.
    static std::size_t ReferenceNodeBudget(std::size_t blockCount);

    // Breadth-first search for a shortest solution, creating at most nodeBudget nodes.
    // Among equally short solutions the one whose moves come first in GetLegalMoves wins;
    // within the budget the answer is the same as an unbounded search's.
    // Boards that fit PackedSearch take its fast path; the answer is the reference's.
    static SearchResult Solve(const Board& initial, std::size_t nodeBudget);
    static SearchResult Solve(const Board& initial) { return Solve(initial, NodeBudget(initial)); }
    // The search node by node on Board values, testing the goal as nodes are taken: the
    // yardstick for the fast path, and the search for boards it cannot pack.
    static SearchResult SolveReference(const Board& initial, std::size_t nodeBudget);

    // Solve with the default budget; none when block 0 can never get out and also when the
    // board is too large to search (Solve tells the two apart, as the hint button must).
    static std::optional<BoardSolution> FindSolutionBFS(const Board& initial, SearchStats* stats = nullptr);
};

}  // namespace qm
