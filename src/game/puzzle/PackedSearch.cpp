#include "game/puzzle/PackedSearch.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include "game/puzzle/PuzzleState.h"

namespace qm {
namespace {

constexpr int kBits = 3;
constexpr uint64_t kField = (uint64_t(1) << kBits) - 1;
constexpr uint64_t kEmpty = ~uint64_t(0);  // never a position: the top bit stays clear

// What never changes during a search: per block its axis, how far it may go and the cells
// it covers at each place along its axis.
struct Layout {
    int width = 0;
    int height = 0;
    int count = 0;
    std::array<bool, PackedSearch::kMaxBlocks> horizontal{};
    std::array<int, PackedSearch::kMaxBlocks> length{};
    std::array<int, PackedSearch::kMaxBlocks> lastPos{};
    std::array<int, PackedSearch::kMaxBlocks> lane{};  // its row if horizontal, else its column
    // Cells covered at each place: by rows (8 bits a row) for the horizontal blocks' lanes
    // and by columns (8 bits a column) for the vertical ones'.
    std::array<std::array<uint64_t, 8>, PackedSearch::kMaxBlocks> cells{};
    std::array<std::array<uint64_t, 8>, PackedSearch::kMaxBlocks> cellsByColumn{};
    // Free cells behind and ahead of a block at place p with its lane's cells `lane`:
    // runs[i][p << 8 | lane] holds back | fwd << 4.
    std::array<const uint8_t*, PackedSearch::kMaxBlocks> runs{};
};

using RunTable = std::array<uint8_t, 8 * 256>;

// The table for blocks of `length` on a lane of `side` cells (the player's car may go one
// past its end, but not from flush with it).
RunTable MakeRunTable(int side, int length, bool exits) {
    RunTable t{};
    for (int p = 0; p + length <= side + (exits ? 1 : 0) && p < 8; ++p)
        for (unsigned lane = 0; lane < 256; ++lane) {
            const int end = p + length;
            const int back = p - std::bit_width(lane & ((1u << p) - 1));
            int fwd = 0;
            if (end < side) {
                fwd = std::countr_zero((lane >> end) | (1u << (side - end)));
                if (exits && fwd == side - end) ++fwd;
            }
            t[std::size_t(p << 8 | int(lane))] = uint8_t(back | fwd << 4);
        }
    return t;
}

// Every shape's table, made once (about 130 KB) and shared by every search and thread.
const uint8_t* Runs(int side, int length, bool exits) {
    static const std::vector<RunTable> all = [] {
        std::vector<RunTable> v;
        v.reserve(std::size_t(PackedSearch::kMaxSide * PackedSearch::kMaxSide * 2));
        for (int s = 1; s <= PackedSearch::kMaxSide; ++s)
            for (int len = 1; len <= PackedSearch::kMaxSide; ++len)
                for (int e = 0; e < 2; ++e) v.push_back(MakeRunTable(s, len, e == 1));
        return v;
    }();
    const std::size_t at =
        std::size_t(((side - 1) * PackedSearch::kMaxSide + (length - 1)) * 2 + (exits ? 1 : 0));
    return all[at].data();
}

uint64_t Cell(int row, int col) {
    return uint64_t(1) << (row * PackedSearch::kMaxSide + col);
}

int PosOf(const Block& b) {
    return b.IsHorizontal() ? b.Column() : b.Row();
}

// The known positions: open addressing over the packed words themselves, kept at most half
// full, the slot picked by the top bits of a multiplicative hash.
class KnownTable {
public:
    KnownTable() { Resize(12); }

    void Prefetch(uint64_t s) const { __builtin_prefetch(_slots.data() + Index(s)); }

    // Adds s; false when it was there already.
    bool Insert(uint64_t s) {
        uint64_t* slots = _slots.data();
        std::size_t at = Index(s);
        while (slots[at] != kEmpty) {
            if (slots[at] == s) return false;
            at = (at + 1) & _mask;
        }
        slots[at] = s;
        if (++_count > _limit) Grow();
        return true;
    }

    // Empties the table, keeping its size for the next pass.
    void Clear() {
        std::fill(_slots.begin(), _slots.end(), kEmpty);
        _count = 0;
    }

    std::size_t Count() const { return _count; }
    // The most it held at once: growing keeps the old slots until the new ones are filled.
    std::size_t PeakBytes() const { return _slots.capacity() * sizeof(uint64_t) * 3 / 2; }

private:
    std::size_t Index(uint64_t s) const { return std::size_t((s * 0x9E3779B97F4A7C15ull) >> _shift); }

    void Resize(int bits) {
        _slots.assign(std::size_t(1) << bits, kEmpty);
        _mask = _slots.size() - 1;
        _shift = 64 - bits;
        _limit = _slots.size() / 2;
    }

    void Grow() {
        std::vector<uint64_t> old;
        old.swap(_slots);
        Resize(64 - _shift + 1);
        for (uint64_t s : old) {
            if (s == kEmpty) continue;
            std::size_t at = Index(s);
            while (_slots[at] != kEmpty) at = (at + 1) & _mask;
            _slots[at] = s;
        }
    }

    std::vector<uint64_t> _slots;
    std::size_t _mask = 0;
    int _shift = 0;
    std::size_t _count = 0;
    std::size_t _limit = 0;
};

Layout MakeLayout(const Board& b) {
    Layout l;
    l.width = b.Width();
    l.height = b.Height();
    l.count = int(b.Blocks().size());
    for (int i = 0; i < l.count; ++i) {
        const Block& c = b.Blocks()[std::size_t(i)];
        l.horizontal[i] = c.IsHorizontal();
        l.length[i] = c.Length();
        // Block 0 alone may stand one cell past the right edge; that cell holds nothing else.
        l.lastPos[i] = c.IsHorizontal() ? l.width - c.Length() + (i == 0 ? 1 : 0) : l.height - c.Length();
        l.lane[i] = c.IsHorizontal() ? c.Row() : c.Column();
        for (int p = 0; p <= l.lastPos[i]; ++p) {
            uint64_t m = 0, t = 0;
            for (int k = 0; k < c.Length(); ++k) {
                const int row = c.IsHorizontal() ? c.Row() : p + k;
                const int col = c.IsHorizontal() ? p + k : c.Column();
                if (col >= l.width) continue;
                m |= Cell(row, col);
                t |= Cell(col, row);
            }
            l.cells[i][std::size_t(p)] = m;
            l.cellsByColumn[i][std::size_t(p)] = t;
        }
    }
    for (int i = 0; i < l.count; ++i)
        l.runs[std::size_t(i)] =
            Runs(l.horizontal[i] ? l.width : l.height, l.length[i], i == 0 && l.horizontal[i]);
    return l;
}

Board Unpack(const Board& initial, uint64_t s, int highlight) {
    std::vector<Block> blocks = initial.Blocks();
    for (std::size_t i = 0; i < blocks.size(); ++i)
        blocks[i] = blocks[i].MovedTo(int32_t((s >> (kBits * i)) & kField));
    return Board(highlight, initial.Width(), initial.Height(), std::move(blocks));
}

int MovedBlock(uint64_t from, uint64_t to) {
    const uint64_t diff = from ^ to;
    for (int i = 0;; ++i)
        if ((diff >> (kBits * i)) & kField) return i;
}

// Cells set in a lane of 8 (the target may lack a popcount instruction).
constexpr std::array<uint8_t, 256> kBitsSet = [] {
    std::array<uint8_t, 256> t{};
    for (unsigned v = 0; v < 256; ++v) t[v] = uint8_t(std::popcount(v));
    return t;
}();

// The nodes of one pass in fixed blocks: growing never copies them, so a pass holds no more
// than its nodes and one block.
struct Node {
    uint64_t state;
    uint64_t byRow;     // cells taken, 8 bits a row
    uint64_t byColumn;  // the same by columns
    uint32_t parent;
    uint32_t moved;  // the block whose slide made it
};

class NodeStore {
public:
    static constexpr std::size_t kBlockNodes = 1024;

    std::size_t size() const { return size_; }
    Node& operator[](std::size_t i) { return blocks_[i / kBlockNodes][i % kBlockNodes]; }
    void push_back(const Node& n) {
        if (size_ == blocks_.size() * kBlockNodes) blocks_.push_back(std::make_unique<Node[]>(kBlockNodes));
        (*this)[size_++] = n;
    }
    void clear() { size_ = 0; }
    std::size_t Bytes() const { return blocks_.size() * kBlockNodes * sizeof(Node); }

private:
    std::vector<std::unique_ptr<Node[]>> blocks_;
    std::size_t size_ = 0;
};

// Breadth first from the start, in the reference's order, skipping every position from which
// the moves made so far plus the fewest still needed exceed the bound. Positions cut so are
// still entered as known. A position on a shortest solution within the bound is never cut, nor
// is anything that decides its place in the order (the first position to reach each one lies on
// a shortest solution too), so the first goal generated is the reference's.
class BoundedSearch {
public:
    static constexpr int kNoBound = std::numeric_limits<int>::max();
    static constexpr uint32_t kNoBlock = ~uint32_t(0);

    struct Pass {
        enum class Outcome { Solved, Exhausted, OutOfNodes } outcome = Outcome::Exhausted;
        std::size_t goal = 0;     // the solved node, when Solved
        int leastCut = kNoBound;  // the least bound that would have kept a cut position
        std::size_t cut = 0;      // positions cut
        std::size_t kept = 0;     // nodes made
    };

    BoundedSearch(const Layout& l, std::size_t nodeBudget) : l_(l), budget_(nodeBudget) {
        const uint64_t rowCells = (uint64_t(1) << l.width) - 1;
        for (int p = 0; p <= PackedSearch::kMaxSide; ++p) {
            const int end = std::min(p + l.length[0], l.width);
            pathAhead_[std::size_t(p)] = (rowCells >> end) << end;
        }
        const int exitRow = l.lane[0];
        for (int i = 1; i < l.count; ++i) {
            if (l.horizontal[std::size_t(i)]) continue;
            Upright u;
            u.block = i;
            u.column = l.lane[std::size_t(i)];
            const int len = l.length[std::size_t(i)];
            for (int t = 0; t <= l.lastPos[std::size_t(i)]; ++t) {
                Upright::Place& at = u.at[std::size_t(t)];
                at.inTheWay = t <= exitRow && exitRow < t + len;
                // Out of the row in one slide: up to end above it, or down to start below it,
                // over free cells only.
                at.upOpen = exitRow - len >= 0;
                for (int r = exitRow - len; at.upOpen && r < t; ++r) at.upCells |= 1u << r;
                at.downOpen = exitRow + len <= l.height - 1;
                for (int r = t + len; at.downOpen && r <= exitRow + len; ++r) at.downCells |= 1u << r;
            }
            uprights_[std::size_t(u.column)].push_back(u);
        }
    }

    // The fewest moves that can still solve s: none once block 0 is out; else its own slide
    // and one for every block standing in its row between it and the exit, and one more when
    // one of those cannot leave the row in a single slide (it moves twice, or another block
    // moves first).
    int MovesStillNeeded(uint64_t s, uint64_t byRow, uint64_t byColumn) const {
        const int base = MovesAtLeast(s, byRow);
        return base + (StuckInTheWay(s, byRow, byColumn) ? 1 : 0);
    }
    // Block 0's slide and one per block in its way (0 once it is out).
    int MovesAtLeast(uint64_t s, uint64_t byRow) const {
        const int p = int(s & kField);
        if (p >= l_.width - 1) return 0;
        return 1 + kBitsSet[AheadOf(s, byRow)];
    }
    // Whether a block in block 0's way cannot leave its row in one slide.
    bool StuckInTheWay(uint64_t s, uint64_t byRow, uint64_t byColumn) const {
        if (int(s & kField) >= l_.width - 1) return false;
        for (unsigned cells = AheadOf(s, byRow); cells; cells &= cells - 1) {
            const int col = std::countr_zero(cells);
            const unsigned column = unsigned((byColumn >> (col * PackedSearch::kMaxSide)) & 0xFF);
            for (const Upright& u : uprights_[std::size_t(col)]) {
                const Upright::Place& at = u.at[std::size_t((s >> (kBits * u.block)) & kField)];
                if (!at.inTheWay) continue;
                const bool up = at.upOpen && !(column & at.upCells);
                const bool down = at.downOpen && !(column & at.downCells);
                if (!up && !down) return true;
            }
        }
        return false;
    }
    // The taken cells of block 0's row between it and the exit.
    unsigned AheadOf(uint64_t s, uint64_t byRow) const {
        const uint64_t row = (byRow >> (l_.lane[0] * PackedSearch::kMaxSide)) & 0xFF;
        return unsigned(row & pathAhead_[std::size_t(s & kField)]);
    }
    int MovesStillNeeded(uint64_t s) const { return MovesStillNeeded(s, CellsByRow(s), CellsByColumn(s)); }

    Pass Run(uint64_t start, int bound) {
        nodes_.clear();
        known_.Clear();
        nodes_.push_back({start, CellsByRow(start), CellsByColumn(start), 0, kNoBlock});
        Pass pass;
        const int goal = l_.width - 1;
        // One node has at most 7 slides a block (a lane of 8 cells).
        std::array<uint64_t, PackedSearch::kMaxBlocks * 7 + 14> children{};
        std::size_t levelEnd = 1;  // nodes before it are at `depth`
        int depth = 0;
        for (std::size_t head = 0; head < nodes_.size(); ++head) {
            if (head == levelEnd) {
                ++depth;
                levelEnd = nodes_.size();
            }
            const Node n = nodes_[head];
            const uint64_t s = n.state;
            // On the bound's last level only a way out can be kept: try block 0 alone.
            if (bound != kNoBound && depth + 1 >= bound) {
                if (const std::optional<uint64_t> out = WayOut(n)) {
                    ++generated_;
                    known_.Insert(*out);
                    if (nodes_.size() >= budget_) {
                        pass.outcome = Pass::Outcome::OutOfNodes;
                        return Finish(pass);
                    }
                    nodes_.push_back({*out, 0, 0, uint32_t(head), 0});
                    pass.outcome = Pass::Outcome::Solved;
                    pass.goal = nodes_.size() - 1;
                    return Finish(pass);
                }
                pass.leastCut = std::min(pass.leastCut, bound + 1);
                continue;
            }
            std::size_t count = 0;
            std::size_t goalAt = SIZE_MAX;  // block 0's slide out, the first of its slides
            // The block just moved can only go back or where its parent already sent it: all
            // known, but for the start itself, which comes back once from its neighbours, and
            // block 0, which may leave from where its parent stood flush with the exit.
            const uint32_t skip = depth >= 2 && n.moved != 0 ? n.moved : kNoBlock;
            for (int i = 0; i < l_.count; ++i) {
                const std::size_t bi = std::size_t(i);
                if (uint32_t(i) == skip) continue;
                const int p = int((s >> (kBits * i)) & kField);
                // The block's lane as 8 bits, cell 0 lowest: free cells run from its ends to
                // the nearest taken cell or the edge.
                const bool across = l_.horizontal[bi];
                const unsigned lane = unsigned(
                    ((across ? n.byRow : n.byColumn) >> (l_.lane[bi] * PackedSearch::kMaxSide)) & 0xFF);
                const unsigned run = l_.runs[bi][std::size_t(p) << 8 | lane];
                if (run == 0) continue;
                const int back = int(run & 15), fwd = int(run >> 4);

                // Horizontal: right slides then left ones; vertical: up then down; farthest
                // first. Each run is written seven wide and only its real length counted: no
                // branch per slide (the buffer has room for the overhang).
                const int shift = kBits * i;
                const uint64_t one = uint64_t(1) << shift;
                const uint64_t cleared = s & ~(kField << shift);
                const uint64_t farFwd = cleared | (uint64_t(p + fwd) << shift);
                const uint64_t farBack = cleared | (uint64_t(p - back) << shift);
                uint64_t* out = children.data() + count;
                if (across) {
                    for (int k = 0; k < 7; ++k) out[k] = farFwd - uint64_t(k) * one;
                    out += fwd;
                    for (int k = 0; k < 7; ++k) out[k] = farBack + uint64_t(k) * one;
                    if (i == 0 && fwd > 0 && p + fwd >= goal) goalAt = count;
                } else {
                    for (int k = 0; k < 7; ++k) out[k] = farBack + uint64_t(k) * one;
                    out += back;
                    for (int k = 0; k < 7; ++k) out[k] = farFwd - uint64_t(k) * one;
                }
                count += std::size_t(back + fwd);
            }
            generated_ += count;
            // Fetch the table slots of all children first, so their misses overlap.
            for (std::size_t k = 0; k < count; ++k) known_.Prefetch(children[k]);
            for (std::size_t k = 0; k < count; ++k) {
                if (!known_.Insert(children[k])) continue;
                const int i = std::countr_zero(children[k] ^ s) / kBits;  // the block it moved
                const std::size_t from = std::size_t((s >> (kBits * i)) & kField);
                const std::size_t to = std::size_t((children[k] >> (kBits * i)) & kField);
                const uint64_t byRow =
                    n.byRow ^ l_.cells[std::size_t(i)][from] ^ l_.cells[std::size_t(i)][to];
                const std::array<uint64_t, 8>& cols = l_.cellsByColumn[std::size_t(i)];
                const uint64_t byColumn = n.byColumn ^ cols[from] ^ cols[to];
                if (bound != kNoBound && k != goalAt) {
                    // The row's count decides most; the stuck test only at the bound's edge.
                    int f = depth + 1 + MovesAtLeast(children[k], byRow);
                    if (f == bound && f > depth + 1 && StuckInTheWay(children[k], byRow, byColumn)) ++f;
                    if (f > bound) {
                        pass.leastCut = std::min(pass.leastCut, f);
                        ++pass.cut;
                        continue;
                    }
                }
                if (nodes_.size() >= budget_) {
                    pass.outcome = Pass::Outcome::OutOfNodes;
                    return Finish(pass);
                }
                nodes_.push_back({children[k], byRow, byColumn, uint32_t(head), uint32_t(i)});
                if (k == goalAt) {
                    pass.outcome = Pass::Outcome::Solved;
                    pass.goal = nodes_.size() - 1;
                    return Finish(pass);
                }
            }
        }
        return Finish(pass);
    }

    // Block 0 slid out of the board from n, when its row ahead is free.
    std::optional<uint64_t> WayOut(const Node& n) const {
        if (!l_.horizontal[0]) return std::nullopt;
        const int p = int(n.state & kField);
        const unsigned lane = unsigned((n.byRow >> (l_.lane[0] * PackedSearch::kMaxSide)) & 0xFF);
        const int fwd = int(l_.runs[0][std::size_t(p) << 8 | lane] >> 4);
        if (fwd == 0 || p + fwd < l_.width - 1) return std::nullopt;
        return (n.state & ~kField) | uint64_t(p + fwd);
    }

    // The states from node `goal` back to the start.
    std::vector<uint64_t> PathTo(std::size_t goal) {
        std::vector<uint64_t> states;
        for (std::size_t n = goal; n != 0; n = nodes_[n].parent) states.push_back(nodes_[n].state);
        states.push_back(nodes_[0].state);
        return states;
    }

    // Nodes and known positions of the largest pass; boards generated over all of them.
    Puzzle::SearchStats Stats() const { return stats_; }

private:
    Pass Finish(Pass& pass) {
        pass.kept = nodes_.size();
        stats_.nodes = std::max(stats_.nodes, nodes_.size());
        stats_.knownBoards = std::max(stats_.knownBoards, known_.Count());
        stats_.generated = generated_;
        stats_.peakBytes = std::max(stats_.peakBytes, nodes_.Bytes() + known_.PeakBytes());
        return pass;
    }
    uint64_t CellsByRow(uint64_t s) const {
        uint64_t m = 0;
        for (int i = 0; i < l_.count; ++i)
            m |= l_.cells[std::size_t(i)][std::size_t((s >> (kBits * i)) & kField)];
        return m;
    }
    uint64_t CellsByColumn(uint64_t s) const {
        uint64_t m = 0;
        for (int i = 0; i < l_.count; ++i)
            m |= l_.cellsByColumn[std::size_t(i)][std::size_t((s >> (kBits * i)) & kField)];
        return m;
    }

    // An upright block, and by its place whether it stands in block 0's row and which cells
    // (rows of its column, row 0 lowest) a single slide out of that row needs free.
    struct Upright {
        struct Place {
            bool inTheWay = false;
            bool upOpen = false, downOpen = false;
            unsigned upCells = 0, downCells = 0;
        };
        int block = 0;
        int column = 0;
        std::array<Place, PackedSearch::kMaxSide> at{};
    };

    const Layout& l_;
    std::size_t budget_;
    std::array<std::vector<Upright>, PackedSearch::kMaxSide> uprights_;  // by column
    // Block 0's row ahead of it to the exit, by its place.
    std::array<uint64_t, PackedSearch::kMaxSide + 1> pathAhead_{};
    NodeStore nodes_;
    KnownTable known_;  // the start is deliberately not entered: it comes back once as a neighbour
    Puzzle::SearchStats stats_;
    std::size_t generated_ = 0;
};

}  // namespace

bool PackedSearch::Fits(const Board& initial) {
    const std::vector<Block>& blocks = initial.Blocks();
    const int w = initial.Width(), h = initial.Height();
    if (blocks.empty() || blocks.size() > kMaxBlocks) return false;
    if (w < 1 || h < 1 || w > kMaxSide || h > kMaxSide) return false;
    if (PuzzleState::EdgeWidth(initial) != w || PuzzleState::EdgeHeight(initial) != h) return false;
    uint64_t taken = 0;
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        const Block& c = blocks[i];
        if (c.Length() < (i == 0 ? 2 : 1)) return false;
        const int side = c.IsHorizontal() ? w : h;
        const int cross = c.IsHorizontal() ? c.Row() : c.Column();
        const int last = side - c.Length() + (i == 0 && c.IsHorizontal() ? 1 : 0);
        if (c.Length() > side || cross < 0 || cross >= (c.IsHorizontal() ? h : w)) return false;
        if (PosOf(c) < 0 || PosOf(c) > last) return false;
        for (int k = 0; k < c.Length(); ++k) {
            const int row = c.IsHorizontal() ? c.Row() : c.Row() + k;
            const int col = c.IsHorizontal() ? c.Column() + k : c.Column();
            if (col >= w) continue;
            if (taken & Cell(row, col)) return false;
            taken |= Cell(row, col);
        }
    }
    return true;
}

Puzzle::SearchResult PackedSearch::Solve(const Board& initial, std::size_t nodeBudget) {
    const Layout l = MakeLayout(initial);
    uint64_t start = 0;
    for (int i = 0; i < l.count; ++i)
        start |= uint64_t(PosOf(initial.Blocks()[std::size_t(i)])) << (kBits * i);
    BoundedSearch search(l, nodeBudget);
    Puzzle::SearchResult result;

    auto finish = [&](Puzzle::SearchOutcome outcome) {
        result.outcome = outcome;
        result.stats = search.Stats();
        return result;
    };
    auto solved = [&](const std::vector<uint64_t>& states) {
        // states: solved position first, the start last.
        std::vector<Board> path;
        path.reserve(states.size());
        for (std::size_t k = 0; k + 1 < states.size(); ++k)
            path.push_back(Unpack(initial, states[k], MovedBlock(states[k + 1], states[k])));
        path.push_back(initial);
        const int32_t moves = int32_t(path.size() - 1);
        result.solution = BoardSolution(moves, std::stack<Board, std::vector<Board>>(std::move(path)));
        return finish(Puzzle::SearchOutcome::Solved);
    };

    if (initial.Blocks()[0].Column() >= l.width - 1) return solved({start});
    // Each pass searches breadth first but only where the moves made plus the fewest still
    // needed fit the bound; a pass that finds nothing raises the bound.
    int bound = l.horizontal[0] ? search.MovesStillNeeded(start) : BoundedSearch::kNoBound;
    for (;;) {
        const BoundedSearch::Pass pass = search.Run(start, bound);
        if (pass.outcome == BoundedSearch::Pass::Outcome::Solved) return solved(search.PathTo(pass.goal));
        if (pass.outcome == BoundedSearch::Pass::Outcome::OutOfNodes)
            return finish(Puzzle::SearchOutcome::TooLarge);
        if (pass.leastCut == BoundedSearch::kNoBound) return finish(Puzzle::SearchOutcome::Unsolvable);
        // Raised by half at least: a bound past the answer still finds it (only nearer
        // positions are cut), while a pass per move would search the near ones over and over.
        // When a pass cut less than it kept, the bound spares too little to pay for another
        // pass: the last one goes without (short boards of a wide reach answer sooner so).
        if (pass.cut < pass.kept)
            bound = BoundedSearch::kNoBound;
        else
            bound = std::max(pass.leastCut, bound + std::max(1, bound / 2));
    }
}

}  // namespace qm
