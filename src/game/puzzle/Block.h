#pragma once
#include <cstddef>
#include <cstdint>

#include "game/puzzle/BlockOrientation.h"

namespace qm {

// One car: a straight run of cells that slides only along its own axis. A plain value.
class Block {
public:
    Block() = default;
    Block(BlockOrientation::Orientation orientation, int32_t row, int32_t col, int32_t length);

    int32_t Row() const { return _row; }
    int32_t Column() const { return _col; }
    int32_t Length() const { return _length; }
    BlockOrientation::Orientation Orientation() const { return _orientation; }
    void SetOrientation(BlockOrientation::Orientation orientation) { _orientation = orientation; }
    bool IsHorizontal() const { return _orientation == BlockOrientation::Orientation::Horizontal; }

    // The same block with its position along its axis set to val (column or row).
    Block MovedTo(int32_t val) const;

    static bool IsInRange(int32_t x, int32_t start, int32_t end);
    bool Intersects(const Block& other) const;

    bool operator==(const Block& other) const = default;
    std::size_t GetHashCode() const;

private:
    int32_t _row = 0;
    int32_t _col = 0;
    int32_t _length = 0;
    BlockOrientation::Orientation _orientation = BlockOrientation::Orientation::Horizontal;
};

}  // namespace qm
