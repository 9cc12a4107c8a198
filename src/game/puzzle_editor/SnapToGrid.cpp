/*
 * Each LateUpdate pulls the EditBlock on the same object onto the nearest grid point, doing
 * nothing where there is none.
 */
#include "game/puzzle_editor/SnapToGrid.h"

#include <cmath>

#include "game/puzzle_editor/EditBlock.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Fields.h"
#include "platform/core/SceneObject.h"

namespace qm {

REGISTER_COMPONENT(SnapToGrid);

void SnapToGrid::Reflect(Fields& f) {
    f("grid", grid);
}

Vector3 SnapToGrid::Snap(Vector3 p, float step) {
    // The negated test also catches a NaN step. With step 0.9, 1.3 / 0.9 = 1.44 rounds to 1,
    // giving 0.9.
    if (!(step > 0)) return p;
    // nearbyint rounds halves to even under the default rounding mode.
    return {float(std::nearbyint(p.x / step)) * step, float(std::nearbyint(p.y / step)) * step, 0};
}

void SnapToGrid::LateUpdate() {
    auto* block = gameObject()->GetComponent<EditBlock>();
    if (!block) return;
    const Vector3 s = Snap(block->Position(), grid);
    block->SetPosition(s);
    x = s.x;
    y = s.y;
    z = s.z;
}

}  // namespace qm
