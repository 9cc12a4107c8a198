#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <random>
#include <vector>

#include "game/puzzle/Board.h"

namespace qm {

// Builds the packaged puzzle levels: searches random boards for hard ones and rates every
// position by its distance to the exit, so a ladder of levels can be picked by move count.
class LevelGenerator {
public:
    // Every position reachable from a start, with its fewest moves to the exit (-1: none).
    struct Cluster {
        std::vector<Board> states;
        std::vector<int32_t> distance;
        int32_t Radius() const;
    };

    struct Level {
        Board board;
        int32_t moves = 0;
    };

    struct Wanted {
        int32_t size = 6;    // square board side
        int32_t moves = 10;  // target number of moves
    };

    explicit LevelGenerator(uint32_t seed) : rng_(seed) {}

    // Empty when the positions reachable from start number more than maxStates.
    static Cluster Explore(const Board& start, std::size_t maxStates = 1u << 19);

    // One level per wish, each from a different cluster where it can be, never shorter than
    // the one before (of any size) and never the same board as another with its blocks
    // numbered otherwise; only boards whose shortest solution the solver finds within
    // searchLimit(its moves) generated boards (40,000 when not given), so that the hint
    // answers at once.
    // climbs: hill-climbing runs per board size, steps: mutations tried in each (more of
    // either finds harder boards).
    // known: boards whose clusters join the pool as they are (one climb each).
    std::vector<Level> Generate(const std::vector<Wanted>& plan, int climbs, int steps = 250,
                                const std::vector<Board>& known = {},
                                const std::function<std::size_t(int32_t moves)>& searchLimit = {});

    // The same board when the blocks but the player's are numbered otherwise.
    static bool SameUpToNames(const Board& a, const Board& b);

    Board RandomBoard(int32_t size);
    Board Mutate(const Board& board);

private:
    bool TryPlace(std::vector<Block>& blocks, int32_t size);
    std::mt19937 rng_;
};

}  // namespace qm
