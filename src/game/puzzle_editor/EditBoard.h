#pragma once
// The editor's grid: which cell a car's position lies in.
#include <array>
#include <utility>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace qm {

class EditBoard : public Component {
    QM_COMPONENT(EditBoard)
public:
    static constexpr int Width = 5;
    static constexpr int Height = 5;
    static constexpr int HoleRow = 2;

    struct GridBlock {
        int X = 0;
        int Y = 0;
    };

    std::array<std::array<GridBlock, Width>, Height> grid{};
    float blockSize = 90;            // a cell, in hundredths of an editor unit
    Vector2 leftTopPosition{-2, 2};  // the top-left cell, in cells from the origin

    void Reflect(Fields& f) override;
    void Awake() override;

    // Column and row of the cell at editor position (x, y).
    std::pair<int, int> CheckPosition(float x, float y) const;
    // The position of a cell's centre: the inverse of CheckPosition.
    Vector3 CellPosition(int column, int row) const;
};

}  // namespace qm
