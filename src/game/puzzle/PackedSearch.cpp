#include "game/puzzle/PackedSearch.h"

#include <array>
#include <bit>
#include <cstdint>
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

    std::size_t Count() const { return _count; }
    std::size_t Bytes() const { return _slots.capacity() * sizeof(uint64_t); }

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

    // The queue is the node store: nodes are taken in the order they were made.
    // Each node keeps its cells by rows and by columns, so expanding it needs no decoding.
    struct Node {
        uint64_t state;
        uint64_t byRow;
        uint64_t byColumn;
        uint32_t parent;
    };
    std::vector<Node> nodes;
    nodes.reserve(1024);
    {
        uint64_t byRow = 0, byColumn = 0;
        for (int i = 0; i < l.count; ++i) {
            const std::size_t p = std::size_t((start >> (kBits * i)) & kField);
            byRow |= l.cells[std::size_t(i)][p];
            byColumn |= l.cellsByColumn[std::size_t(i)][p];
        }
        nodes.push_back({start, byRow, byColumn, 0});
    }
    KnownTable known;  // the start is deliberately not entered: it comes back once as a neighbour
    Puzzle::SearchResult result;
    std::size_t generated = 0;

    auto finish = [&](Puzzle::SearchOutcome outcome) {
        result.outcome = outcome;
        result.stats.nodes = nodes.size();
        result.stats.knownBoards = known.Count();
        result.stats.generated = generated;
        result.stats.peakBytes = nodes.capacity() * sizeof(Node) + known.Bytes();
        return result;
    };
    auto solved = [&](std::size_t node) {
        std::vector<Board> path;
        for (std::size_t n = node; n != 0; n = nodes[n].parent)
            path.push_back(
                Unpack(initial, nodes[n].state, MovedBlock(nodes[nodes[n].parent].state, nodes[n].state)));
        path.push_back(initial);
        const int32_t moves = int32_t(path.size() - 1);
        result.solution = BoardSolution(moves, std::stack<Board, std::vector<Board>>(std::move(path)));
        return finish(Puzzle::SearchOutcome::Solved);
    };

    const int goal = l.width - 1;
    if (initial.Blocks()[0].Column() >= goal) return solved(0);

    // One node has at most 7 slides a block (a lane of 8 cells).
    std::array<uint64_t, kMaxBlocks * 7 + 14> children{};
    for (std::size_t head = 0; head < nodes.size(); ++head) {
        const uint64_t s = nodes[head].state;
        const uint64_t byRow = nodes[head].byRow, byColumn = nodes[head].byColumn;
        std::size_t count = 0;
        std::size_t goalAt = SIZE_MAX;  // block 0's slide out, the first of its slides
        for (int i = 0; i < l.count; ++i) {
            const std::size_t bi = std::size_t(i);
            const int p = int((s >> (kBits * i)) & kField);
            // The block's lane as 8 bits, cell 0 lowest: free cells run from its ends to the
            // nearest taken cell or the edge.
            const bool across = l.horizontal[bi];
            const unsigned lane = unsigned(((across ? byRow : byColumn) >> (l.lane[bi] * kMaxSide)) & 0xFF);
            const unsigned run = l.runs[bi][std::size_t(p) << 8 | lane];
            if (run == 0) continue;
            const int back = int(run & 15), fwd = int(run >> 4);

            // Horizontal: right slides then left ones; vertical: up then down; farthest first.
            // Each run is written seven wide and only its real length counted: no branch
            // per slide (the buffer has room for the overhang).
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
        generated += count;
        // Fetch the table slots of all children first, so their misses overlap.
        for (std::size_t k = 0; k < count; ++k) known.Prefetch(children[k]);
        for (std::size_t k = 0; k < count; ++k) {
            if (!known.Insert(children[k])) continue;
            if (nodes.size() >= nodeBudget) return finish(Puzzle::SearchOutcome::TooLarge);
            const int i = std::countr_zero(children[k] ^ s) / kBits;  // the block it moved
            const std::size_t from = std::size_t((s >> (kBits * i)) & kField);
            const std::size_t to = std::size_t((children[k] >> (kBits * i)) & kField);
            const std::array<uint64_t, 8>& rows = l.cells[std::size_t(i)];
            const std::array<uint64_t, 8>& cols = l.cellsByColumn[std::size_t(i)];
            nodes.push_back({children[k], byRow ^ rows[from] ^ rows[to], byColumn ^ cols[from] ^ cols[to],
                             uint32_t(head)});
            if (k == goalAt) return solved(nodes.size() - 1);
        }
    }
    return finish(Puzzle::SearchOutcome::Unsolvable);
}

}  // namespace qm
