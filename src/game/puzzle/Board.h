#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "game/puzzle/Block.h"

namespace qm {

// A position of the puzzle. Copies share the block array (AddNewValue writes through to
// every copy); boards made by GetLegalMoves each own a fresh array.
class Board {
public:
    static constexpr int32_t HoleRow = 2;

    // Free cells around one block, used when a drag starts.
    struct Movement {
        int32_t Left = 0;
        int32_t Right = 0;
        int32_t Up = 0;
        int32_t Down = 0;
        Movement() = default;
        Movement(int32_t _Left, int32_t _Right, int32_t _Up, int32_t _Down)
            : Left(_Left), Right(_Right), Up(_Up), Down(_Down) {}
        bool operator==(const Movement&) const = default;
    };

    // One slide: block `index` ends up as `block`.
    struct Slide {
        int32_t index = 0;
        Block block;
    };

    Board();
    Board(int32_t highlightIndex, int32_t width, int32_t height, std::vector<Block> blocks);
    Board(int32_t width, int32_t height, std::vector<Block> blocks);

    const std::vector<Block>& Blocks() const { return *_blocks; }
    int32_t HighlightIndex() const { return _highlightIndex; }
    int32_t Width() const { return _width; }
    int32_t Height() const { return _height; }

    // Every board one slide away: block 0's slides first, then block 1's...; a horizontal
    // block's right slides then its left ones, a vertical block's up then down, farthest first.
    std::vector<Board> GetLegalMoves() const;
    // The same slides in the same order, without building the boards (the solver's hot path).
    void GetLegalSlides(std::vector<Slide>& out) const;

    Movement CalculateMovement(int32_t index) const;

    Block AddNewValue(int32_t index, int32_t val);
    Block AddNewValueEdit(int32_t index, int32_t col, int32_t row);

    // Same blocks at the same indices; size and highlight are not compared.
    bool Equals(const Board& other) const;
    bool operator==(const Board& other) const { return Equals(other); }
    // XOR of the block hashes, so the order of the blocks does not matter to it.
    std::size_t GetHashCode() const;

private:
    std::shared_ptr<std::vector<Block>> _blocks;
    int32_t _highlightIndex = -1;
    int32_t _width = 0;
    int32_t _height = 0;
};

}  // namespace qm

template <>
struct std::hash<qm::Board> {
    std::size_t operator()(const qm::Board& b) const { return b.GetHashCode(); }
};
