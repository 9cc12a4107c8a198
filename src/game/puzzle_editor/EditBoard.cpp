/*
 * Converts between editor positions and grid cells; both conversions scale by blockSize / 100 and
 * have to change together.
 */
#include "game/puzzle_editor/EditBoard.h"

#include <cmath>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Fields.h"

namespace qm {

REGISTER_COMPONENT(EditBoard);

void EditBoard::Reflect(Fields& f) {
    f("blockSize", blockSize);
    f("leftTopPosition", leftTopPosition);
}

void EditBoard::Awake() {
    for (int r = 0; r < Height; ++r)
        for (int c = 0; c < Width; ++c) grid[std::size_t(r)][std::size_t(c)] = {c, r};
}

// lround picks the nearest cell without clamping to the grid. With the defaults, x = 0.9 gives x /
// c = 1, so the column is -(-2 - 1) = 3.
std::pair<int, int> EditBoard::CheckPosition(float x, float y) const {
    const float c = blockSize / 100;
    const int column = -int(std::lround(leftTopPosition.x - x / c));
    const int row = int(std::lround(leftTopPosition.y - y / c));
    return {column, row};
}

Vector3 EditBoard::CellPosition(int column, int row) const {
    const float c = blockSize / 100;
    return {(leftTopPosition.x + float(column)) * c, (leftTopPosition.y - float(row)) * c, 0};
}

}  // namespace qm
