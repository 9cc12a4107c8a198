#include "platform/navigation/NavMeshGeometry.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/navigation/NavMeshStatic.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace qm {
namespace {

void AddBox(NavMeshGeometry& g, const Node& n, Vector3 center, Vector3 size) {
    std::vector<Vector3> v;
    for (int i = 0; i < 8; ++i) {
        Vector3 c{(i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f, (i & 4) ? 0.5f : -0.5f};
        v.push_back(n.TransformPoint(center + Vector3::Scale(c, size)));
    }
    // Counter-clockwise seen from outside, as Recast expects for walkable tops.
    static const std::vector<int> t = {0, 1, 5, 0, 5, 4, 2, 6, 7, 2, 7, 3, 0, 4, 6, 0, 6, 2,
                                       1, 3, 7, 1, 7, 5, 0, 2, 3, 0, 3, 1, 4, 5, 7, 4, 7, 6};
    g.Add(v, t);
}

}  // namespace

void NavMeshGeometry::Add(const std::vector<Vector3>& v, const std::vector<int>& t) {
    int base = static_cast<int>(verts.size() / 3);
    for (const Vector3& p : v) {
        verts.insert(verts.end(), {p.x, p.y, p.z});
        bmin[0] = std::min(bmin[0], p.x), bmin[1] = std::min(bmin[1], p.y), bmin[2] = std::min(bmin[2], p.z);
        bmax[0] = std::max(bmax[0], p.x), bmax[1] = std::max(bmax[1], p.y), bmax[2] = std::max(bmax[2], p.z);
    }
    for (int i : t) tris.push_back(base + i);
}

namespace {

// The colliders of `o` that go into the mesh: the solid ones of an object below a
// NavMeshStatic that nothing moves, those for which `counts` holds.
template <class Counts>
void AddObject(NavMeshGeometry& g, SceneObject& o, Counts counts) {
    if (o.GetComponent<Rigidbody>() || !o.GetComponentInParent<NavMeshStatic>()) return;
    for (Collider* c : o.GetComponents<Collider>()) {
        if (!counts(*c) || c->isTrigger || dynamic_cast<CharacterController*>(c)) continue;
        if (auto* b = dynamic_cast<BoxCollider*>(c)) {
            AddBox(g, o.node, b->center, b->size);
        } else if (auto* sp = dynamic_cast<SphereCollider*>(c)) {
            AddBox(g, o.node, sp->center, Vector3::One() * (2 * sp->radius));
        } else if (auto* cap = dynamic_cast<CapsuleCollider*>(c)) {
            Vector3 size = Vector3::One() * (2 * cap->radius);
            (cap->direction == CapsuleDirection::X   ? size.x
             : cap->direction == CapsuleDirection::Z ? size.z
                                                     : size.y) = cap->height;
            AddBox(g, o.node, cap->center, size);
        } else if (auto* mc = dynamic_cast<MeshCollider*>(c)) {
            bool ok = mc->triangles.size() % 3 == 0;
            for (int i : mc->triangles) ok = ok && i >= 0 && static_cast<size_t>(i) < mc->vertices.size();
            if (!ok) {
                Log::Error("NavMesh: skipping the damaged mesh of " + o.Path());
                continue;
            }
            std::vector<Vector3> w;
            for (const Vector3& v : mc->vertices) w.push_back(o.node.TransformPoint(v));
            g.Add(w, mc->triangles);
        }
    }
}

// The root above `o` when `o` and everything above it are shown; else null.
const SceneObject* ShownRoot(const SceneObject& o) {
    const SceneObject* top = &o;
    for (const SceneObject* p = &o; p; p = p->Parent()) {
        if (!p->ActiveSelf()) return nullptr;
        top = p;
    }
    return top;
}

}  // namespace

NavMeshGeometry NavMeshGeometry::Gather(const Engine& engine) {
    NavMeshGeometry g;
    for (const auto& up : engine.Objects()) {
        SceneObject& o = *up;
        if (o.IsDestroyPending() || !o.ActiveInHierarchy()) continue;
        AddObject(g, o, [](const Collider& c) { return c.IsActiveAndEnabled(); });
    }
    return g;
}

NavMeshGeometry NavMeshGeometry::GatherDormant(const Engine& engine, const std::vector<SceneObject*>& roots) {
    NavMeshGeometry g;
    for (const auto& up : engine.Objects()) {
        SceneObject& o = *up;
        if (o.IsDestroyPending()) continue;
        const SceneObject* root = ShownRoot(o);
        if (!root || std::find(roots.begin(), roots.end(), root) == roots.end()) continue;
        AddObject(g, o, [](const Collider& c) { return c.Enabled(); });
    }
    return g;
}

}  // namespace qm
