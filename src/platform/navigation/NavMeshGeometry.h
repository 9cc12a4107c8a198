#pragma once
// The walkable geometry a navigation mesh is baked from: the solid colliders below
// NavMeshStatic objects, as world-space triangles.
#include <vector>

#include "platform/core/Math.h"

namespace qm {

class Engine;
class SceneObject;

struct NavMeshGeometry {
    std::vector<float> verts;  // x, y, z per vertex
    std::vector<int> tris;     // three vertex indices per triangle
    float bmin[3] = {1e30f, 1e30f, 1e30f}, bmax[3] = {-1e30f, -1e30f, -1e30f};

    void Add(const std::vector<Vector3>& v, const std::vector<int>& t);
    // Boxes, spheres and capsules go in as their bounding boxes, meshes as they are.
    static NavMeshGeometry Gather(const Engine& engine);
    // The same for a scene built dormant below `roots`, as it will be once woken (the objects
    // shown, the colliders enabled), in the order Gather will see them.
    static NavMeshGeometry GatherDormant(const Engine& engine, const std::vector<SceneObject*>& roots);
};

}  // namespace qm
