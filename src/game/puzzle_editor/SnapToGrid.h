#pragma once
// Keeps an editor car on the grid: x and y rounded to the nearest multiple of the step
// (halves to the even multiple), z at 0, every frame.
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace qm {

class SnapToGrid : public Component {
    QM_COMPONENT(SnapToGrid)
public:
    float grid = 1;
    float x = 0, y = 0, z = 0;  // the last snapped position

    void Reflect(Fields& f) override;
    void LateUpdate() override;

    // p snapped to multiples of step; p itself when step is not positive.
    static Vector3 Snap(Vector3 p, float step);
};

}  // namespace qm
