#include "game/puzzle/Puzzle.h"

#include <algorithm>
#include <deque>
#include <limits>

#include "game/puzzle/BoardMove.h"
#include "game/puzzle/PackedSearch.h"
#include "game/puzzle/PuzzleState.h"

namespace qm {
namespace {

// The known boards: open addressing over node indices, keyed by the board's XOR hash.
// A slide changes one block, so a neighbour's hash is the parent's with one block swapped:
// duplicates are found without building their block arrays.
class KnownSet {
public:
    static constexpr uint32_t kEmpty = std::numeric_limits<uint32_t>::max();

    explicit KnownSet(const std::deque<BoardMove>& nodes) : _nodes(nodes) { _slots.resize(1 << 12); }

    // True when parent's blocks with `slide` applied are already known.
    bool Contains(std::size_t hash, const std::vector<Block>& parent, const Board::Slide& slide) const {
        const std::size_t mask = _slots.size() - 1;
        for (std::size_t at = hash & mask;; at = (at + 1) & mask) {
            const Slot& s = _slots[at];
            if (s.node == kEmpty) return false;
            if (s.hash == hash && SameAsSlid(_nodes[s.node].Board.Blocks(), parent, slide)) return true;
        }
    }

    void Insert(std::size_t hash, uint32_t node) {
        if ((_count + 1) * 2 > _slots.size()) Grow();
        Place(hash, node);
        ++_count;
    }

    std::size_t Count() const { return _count; }
    std::size_t Bytes() const { return _slots.capacity() * sizeof(Slot); }

private:
    struct Slot {
        std::size_t hash = 0;
        uint32_t node = kEmpty;
    };

    static bool SameAsSlid(const std::vector<Block>& known, const std::vector<Block>& parent,
                           const Board::Slide& slide) {
        if (known.size() != parent.size()) return false;
        for (std::size_t j = 0; j < known.size(); ++j) {
            const Block& b = j == std::size_t(slide.index) ? slide.block : parent[j];
            if (!(known[j] == b)) return false;
        }
        return true;
    }

    void Place(std::size_t hash, uint32_t node) {
        const std::size_t mask = _slots.size() - 1;
        std::size_t at = hash & mask;
        while (_slots[at].node != kEmpty) at = (at + 1) & mask;
        _slots[at] = {hash, node};
    }

    void Grow() {
        std::vector<Slot> old;
        old.swap(_slots);
        _slots.resize(old.size() * 2);
        for (const Slot& s : old)
            if (s.node != kEmpty) Place(s.hash, s.node);
    }

    const std::deque<BoardMove>& _nodes;
    std::vector<Slot> _slots;
    std::size_t _count = 0;
};

// What one more node costs: the node, its own block array with the shared block's
// bookkeeping, and up to four slots of the known set (kept at most half full).
std::size_t NodeBytes(std::size_t blockCount) {
    return sizeof(BoardMove) + blockCount * sizeof(Block) + sizeof(std::vector<Block>) + 2 * sizeof(long) +
           16 + 4 * 2 * sizeof(std::size_t);
}

std::optional<BoardSolution> Solved(const BoardMove& n) {
    std::vector<Board> path;
    path.reserve(std::size_t(n.MoveCount) + 1);
    for (const BoardMove* p = &n; p; p = p->PreviousMove) path.push_back(p->Board);
    // Pushed solved-first, so the start board ends on top.
    return BoardSolution(n.MoveCount, std::stack<Board, std::vector<Board>>(std::move(path)));
}

}  // namespace

std::size_t Puzzle::ReferenceNodeBudget(std::size_t blockCount) {
    return std::min(kMaxNodes, kSearchBytes / qm::NodeBytes(blockCount));
}

std::size_t Puzzle::NodeBytes(const Board& initial) {
    return PackedSearch::Fits(initial) ? PackedSearch::kNodeBytes : qm::NodeBytes(initial.Blocks().size());
}

std::size_t Puzzle::NodeBudget(const Board& initial) {
    return std::min(kMaxNodes, kSearchBytes / NodeBytes(initial));
}

std::optional<BoardSolution> Puzzle::FindSolutionBFS(const Board& initial, SearchStats* stats) {
    SearchResult r = Solve(initial);
    if (stats) *stats = r.stats;
    return std::move(r.solution);
}

Puzzle::SearchResult Puzzle::Solve(const Board& initial, std::size_t nodeBudget) {
    if (PackedSearch::Fits(initial)) return PackedSearch::Solve(initial, nodeBudget);
    return SolveReference(initial, nodeBudget);
}

Puzzle::SearchResult Puzzle::SolveReference(const Board& initial, std::size_t nodeBudget) {
    SearchResult result;
    // Nodes are taken in the order they were made, so the node store doubles as the queue.
    std::deque<BoardMove> nodes;
    std::size_t head = 0;
    nodes.emplace_back(initial, 0, nullptr);
    nodes.back().KnownBoards = std::make_shared<std::unordered_set<Board>>();
    // The start board is deliberately not entered: it comes back once as a neighbour.
    KnownSet known(nodes);
    std::size_t arrayBytes = 0;
    std::size_t generated = 0;
    const std::size_t blockBytes = initial.Blocks().size() * sizeof(Block);

    auto finish = [&](SearchOutcome outcome) {
        result.outcome = outcome;
        result.stats.nodes = nodes.size();
        result.stats.knownBoards = known.Count();
        result.stats.generated = generated;
        // Each node's array: the vector, its buffer and the shared control block.
        result.stats.peakBytes = nodes.size() * sizeof(BoardMove) + arrayBytes + known.Bytes();
        return std::move(result);
    };

    if (initial.Blocks().empty()) return finish(SearchOutcome::Unsolvable);
    const int32_t goalColumn = initial.Width() - 1;
    std::vector<Board::Slide> slides;
    while (head < nodes.size()) {
        const BoardMove& n = nodes[head++];
        const std::vector<Block>& blocks = n.Board.Blocks();
        if (blocks[0].Column() >= goalColumn) {
            result.solution = Solved(n);
            return finish(SearchOutcome::Solved);
        }
        slides.clear();
        n.Board.GetLegalSlides(slides);
        generated += slides.size();
        if (slides.empty()) continue;
        const std::size_t hash = n.Board.GetHashCode();
        const int32_t width = PuzzleState::EdgeWidth(n.Board);
        const int32_t height = PuzzleState::EdgeHeight(n.Board);
        for (const Board::Slide& s : slides) {
            const std::size_t h = hash ^ blocks[std::size_t(s.index)].GetHashCode() ^ s.block.GetHashCode();
            if (known.Contains(h, blocks, s)) continue;
            if (nodes.size() >= nodeBudget) return finish(SearchOutcome::TooLarge);
            std::vector<Block> next = blocks;
            next[std::size_t(s.index)] = s.block;
            known.Insert(h, uint32_t(nodes.size()));
            nodes.emplace_back(Board(s.index, width, height, std::move(next)), n.MoveCount + 1, &n);
            arrayBytes += blockBytes + sizeof(std::vector<Block>) + 2 * sizeof(long) + 16;
        }
    }
    return finish(SearchOutcome::Unsolvable);
}

}  // namespace qm
