#pragma once
// How far a point is from a mesh's box where an instance puts it: a lamp lights an instance only
// when its reach gets to the box, which for the long, thin pieces of a level (fence rails,
// kerbs, strips of road) leaves out many lamps that their bounding spheres would take in.
#include "platform/core/Math.h"
#include "platform/render/Mesh.h"

namespace qm {

// The squared distance from `p` to `box` placed by the column-major matrix `m` (rotation and
// scale, then translation); 0 inside. Negative when `m` shears or flattens the box, which is then
// no box: the caller falls back to the bounding sphere.
float SquaredDistanceToPlacedBox(const float m[16], const Mesh::Box& box, Vector3 p);

}  // namespace qm
