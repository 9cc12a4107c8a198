#include "game/puzzle/LevelGenerator.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <set>
#include <tuple>
#include <unordered_map>

#include "game/puzzle/Puzzle.h"

namespace qm {
namespace {

using O = BlockOrientation::Orientation;

bool Overlaps(const std::vector<Block>& blocks, const Block& b) {
    for (const Block& o : blocks)
        if (b.Intersects(o)) return true;
    return false;
}

bool Chosen(const std::vector<LevelGenerator::Level>& levels, const Board& b) {
    for (const LevelGenerator::Level& l : levels)
        if (LevelGenerator::SameUpToNames(l.board, b)) return true;
    return false;
}

// The blocks but the player's, in a fixed order: boards that differ only in how their
// blocks are numbered give the same list.
std::vector<std::tuple<int32_t, int32_t, int32_t, int32_t>> OthersSorted(const Board& b) {
    std::vector<std::tuple<int32_t, int32_t, int32_t, int32_t>> out;
    for (std::size_t i = 1; i < b.Blocks().size(); ++i) {
        const Block& k = b.Blocks()[i];
        out.emplace_back(k.Row(), k.Column(), k.Length(), int32_t(k.Orientation()));
    }
    std::sort(out.begin(), out.end());
    return out;
}

struct Pick {
    Board board;
    int32_t cluster = 0;
};

}  // namespace

bool LevelGenerator::SameUpToNames(const Board& a, const Board& b) {
    if (a.Width() != b.Width() || a.Height() != b.Height() || a.Blocks().size() != b.Blocks().size())
        return false;
    if (a.Blocks().empty()) return true;
    return a.Blocks()[0] == b.Blocks()[0] && OthersSorted(a) == OthersSorted(b);
}

int32_t LevelGenerator::Cluster::Radius() const {
    int32_t r = -1;
    for (int32_t d : distance) r = std::max(r, d);
    return r;
}

LevelGenerator::Cluster LevelGenerator::Explore(const Board& start, std::size_t maxStates) {
    Cluster c;
    if (start.Blocks().empty()) return c;
    std::unordered_map<Board, int32_t> index;
    std::vector<std::vector<int32_t>> preds;
    const int32_t goal = start.Width() - 1;
    c.states.push_back(start);
    preds.emplace_back();
    index.emplace(start, 0);
    for (std::size_t at = 0; at < c.states.size(); ++at) {
        const Board cur = c.states[at];
        if (cur.Blocks()[0].Column() >= goal) continue;  // solved positions are not left again
        for (const Board& next : cur.GetLegalMoves()) {
            auto [it, fresh] = index.emplace(next, int32_t(c.states.size()));
            if (fresh) {
                if (c.states.size() >= maxStates) return {};
                c.states.push_back(next);
                preds.emplace_back();
            }
            preds[std::size_t(it->second)].push_back(int32_t(at));
        }
    }
    // Fewest moves to the exit: breadth-first backwards from every solved position.
    c.distance.assign(c.states.size(), -1);
    std::vector<int32_t> queue;
    for (std::size_t i = 0; i < c.states.size(); ++i)
        if (c.states[i].Blocks()[0].Column() >= goal) {
            c.distance[i] = 0;
            queue.push_back(int32_t(i));
        }
    for (std::size_t q = 0; q < queue.size(); ++q) {
        const int32_t s = queue[q];
        for (int32_t p : preds[std::size_t(s)])
            if (c.distance[std::size_t(p)] < 0) {
                c.distance[std::size_t(p)] = c.distance[std::size_t(s)] + 1;
                queue.push_back(p);
            }
    }
    return c;
}

bool LevelGenerator::TryPlace(std::vector<Block>& blocks, int32_t size) {
    for (int attempt = 0; attempt < 20; ++attempt) {
        const bool vertical = rng_() % 2 == 0;
        const int32_t len = rng_() % 4 == 0 ? 3 : 2;
        const int32_t row = int32_t(rng_() % uint32_t(vertical ? size - len + 1 : size));
        const int32_t col = int32_t(rng_() % uint32_t(vertical ? size : size - len + 1));
        // A horizontal car in the exit row could never let the player's car by.
        if (!vertical && row == Board::HoleRow) continue;
        Block b(vertical ? O::Vertical : O::Horizontal, row, col, len);
        if (Overlaps(blocks, b)) continue;
        blocks.push_back(b);
        return true;
    }
    return false;
}

Board LevelGenerator::RandomBoard(int32_t size) {
    std::vector<Block> blocks{Block(O::Horizontal, Board::HoleRow, int32_t(rng_() % uint32_t(size - 2)), 2)};
    const int32_t cars = size >= 6 ? 7 + int32_t(rng_() % 7) : 3 + int32_t(rng_() % 4);
    for (int32_t i = 0; i < cars; ++i) TryPlace(blocks, size);
    return Board(size, size, std::move(blocks));
}

Board LevelGenerator::Mutate(const Board& board) {
    std::vector<Block> blocks = board.Blocks();
    const int32_t size = board.Width();
    enum class Change : uint32_t { RemoveBlock, ReplaceBlock, AddBlock };
    const auto change = static_cast<Change>(rng_() % 3);
    if (change == Change::RemoveBlock && blocks.size() > 2) {
        blocks.erase(blocks.begin() + 1 + std::ptrdiff_t(rng_() % (blocks.size() - 1)));
    } else if (change == Change::ReplaceBlock && blocks.size() > 1) {
        std::size_t i = 1 + rng_() % (blocks.size() - 1);
        Block old = blocks[i];
        blocks.erase(blocks.begin() + std::ptrdiff_t(i));
        if (!TryPlace(blocks, size)) blocks.insert(blocks.begin() + std::ptrdiff_t(i), old);
    } else {
        TryPlace(blocks, size);
    }
    return Board(size, size, std::move(blocks));
}

std::vector<LevelGenerator::Level> LevelGenerator::Generate(
    const std::vector<Wanted>& plan, int climbs, int steps, const std::vector<Board>& known,
    const std::function<std::size_t(int32_t)>& searchLimit) {
    // pool[size][moves]: candidate starts, each remembered with the climb it came from, so
    // that no two levels are near copies of one another.
    std::map<int32_t, std::map<int32_t, std::vector<Pick>>> pool;
    int32_t clusterId = 0;
    std::set<int32_t> sizes;
    for (const Wanted& w : plan) sizes.insert(w.size);
    for (int32_t size : sizes) {
        Board best = RandomBoard(size);
        int32_t bestScore = -1;
        std::vector<Board> given;
        for (const Board& k : known)
            if (k.Width() == size) given.push_back(k);
        for (int run = 0; run < climbs + int(given.size()); ++run) {
            const int32_t runId = clusterId++;
            auto rate = [&](const Board& b) {
                Cluster c = Explore(b);
                // One start per distance from each climb, and not too many per distance.
                std::set<int32_t> seen;
                for (std::size_t i = 0; i < c.states.size(); ++i) {
                    const int32_t d = c.distance[i];
                    if (d < 2 || !seen.insert(d).second) continue;
                    std::vector<Pick>& slot = pool[size][d];
                    bool known = false;
                    for (const Pick& p : slot)
                        known = known || (p.cluster == runId || p.board.Equals(c.states[i]));
                    if (!known && slot.size() < 64) slot.push_back({c.states[i], runId});
                }
                return c.Radius();
            };
            if (run >= climbs) {
                rate(given[std::size_t(run - climbs)]);
                continue;
            }
            // Every other climb starts over; the rest carry on from the hardest board so far.
            Board cur = run % 2 == 0 || bestScore < 0 ? RandomBoard(size) : Mutate(Mutate(best));
            int32_t score = rate(cur);
            for (int step = 0; step < steps; ++step) {
                Board next = Mutate(cur);
                if (next.Equals(cur)) continue;
                int32_t s = rate(next);
                if (s >= score) {
                    cur = next;
                    score = s;
                }
            }
            if (score > bestScore) {
                best = cur;
                bestScore = score;
            }
        }
    }

    std::vector<Level> out;
    std::set<int32_t> used;
    int32_t floor = 0;  // no level shorter than the one before it, whatever its size
    // Whether the hint's search on the board stays small; the answer is its move count.
    auto quick = [&](const Board& b, int32_t moves) {
        const Puzzle::SearchResult r = Puzzle::Solve(b);
        return r.solution && r.stats.generated <= (searchLimit ? searchLimit(moves) : std::size_t(40000));
    };
    for (const Wanted& w : plan) {
        auto& bySize = pool[w.size];
        const Pick* best = nullptr;
        int32_t bestMoves = 0;
        // The wished count if we have it, else the nearest one not easier than the last level;
        // from a climb not used yet if possible, else any board not shipped yet.
        for (int pass = 0; pass < 2 && !best; ++pass) {
            for (auto& [moves, picks] : bySize) {
                if (moves < floor) continue;
                if (best && std::abs(moves - w.moves) >= std::abs(bestMoves - w.moves)) continue;
                for (const Pick& p : picks) {
                    if (Chosen(out, p.board) || (pass == 0 && used.count(p.cluster) > 0)) continue;
                    if (!quick(p.board, moves)) continue;
                    best = &p;
                    bestMoves = moves;
                    break;
                }
            }
        }
        if (!best) continue;
        used.insert(best->cluster);
        out.push_back({best->board, bestMoves});
        floor = bestMoves;
    }
    return out;
}

}  // namespace qm
