#pragma once
// What the ground under an enemy's feet is made of, for the sound of his steps.
#include "platform/core/Math.h"

namespace qm {

class SceneObject;

enum class StepSurface { Wood, Grass, Stone, Tiles };

const char* StepSurfaceName(StepSurface surface);

// By the object's drawn texture (floorboards, lawn, tiles, ...), else by its tag ("Ground"
// is the lawn under the tiles drawn over it); stone when neither tells.
StepSurface SurfaceOf(const SceneObject& ground);

// The surface under `feet`: a ray down from a little above them onto the solid things of
// `layerMask`, passing `self` (the walker's own body). False when nothing solid lies within
// half a metre below the feet (he is in the air, over a sill or a fence).
bool SurfaceUnder(Vector3 feet, int layerMask, const SceneObject& self, StepSurface& surface);

}  // namespace qm
