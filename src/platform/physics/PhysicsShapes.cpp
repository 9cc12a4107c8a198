// Bullet shapes for colliders: one per lone collider, a compound per body.
#include <algorithm>
#include <cmath>

#include "platform/core/Assert.h"
#include "platform/core/Log.h"
#include "platform/physics/PhysicsWorldImpl.h"

namespace qm {
namespace {
float Abs(float v) {
    return std::fabs(v);
}

// NaN bounds would spoil Bullet's tree of bounds for every query after.
bool IsFiniteShape(const ColliderShape& s) {
    return s.size.IsFinite() && std::isfinite(s.radius) && std::isfinite(s.height) && s.center.IsFinite();
}

// A scene file refuses negative sizes; code gets the same rule.
bool HasExtents(const ColliderShape& s) {
    return IsFiniteShape(s) && s.size.x >= 0 && s.size.y >= 0 && s.size.z >= 0 && s.radius >= 0 &&
           s.height >= 0;
}
}  // namespace

// Makes the shape for one collider with the scale already worked into its sizes, and puts its
// offset in `local`, since most Bullet shapes are centred on their origin. The proxy owns the
// shape; the returned pointer lasts until ClearShapes.
btCollisionShape* PhysicsWorld::Impl::BuildShape(PhysicsProxy& p, const ColliderShape& s, Vector3 scale,
                                                 btTransform* local) {
    QM_ASSERT(HasExtents(s),
              "a collider's size, radius and height are finite and 0 or more, and its centre finite: "
              "give it a real shape (0 for a point)");
    // A mirrored scale must not give negative sizes. The centre and mesh vertices use the signed
    // scale instead, so that they do flip.
    Vector3 sc{Abs(scale.x), Abs(scale.y), Abs(scale.z)};
    float maxScale = std::max(sc.x, std::max(sc.y, sc.z));
    // Negative but finite sizes pass on and are raised to the minimums below; only non-finite ones
    // end up as an empty shape.
    if (!IsFiniteShape(s)) {
        Log::Error("collider on " + p.Owner().Path() + ": a size, radius, height or centre is no number; " +
                   "it takes no room");
        *local = btTransform::getIdentity();
        return p.shapes.emplace_back(std::make_unique<btEmptyShape>()).get();
    }
    *local = btTransform(btQuaternion::getIdentity(), Bt(Vector3::Scale(s.center, scale)));
    std::unique_ptr<btCollisionShape> shape;
    switch (s.kind) {
        case ColliderShape::Kind::Box: {
            // Bullet takes half sizes: a size of 2 under a scale of 3 gives 3.
            Vector3 h = Vector3::Scale(s.size, sc) * 0.5f;
            h = {std::max(h.x, 0.001f), std::max(h.y, 0.001f), std::max(h.z, 0.001f)};
            auto box = std::make_unique<btBoxShape>(Bt(h));
            // Bullet keeps the margin inside a box; keep it small next to thin walls.
            box->setMargin(std::min(0.04f, std::min(h.x, std::min(h.y, h.z)) * 0.5f));
            shape = std::move(box);
            break;
        }
        case ColliderShape::Kind::Sphere:
            // A sphere cannot stretch, so the largest axis scale is used: radius 0.5 under a scale
            // of (1, 2, 1) becomes 1.
            shape = std::make_unique<btSphereShape>(std::max(s.radius * maxScale, 0.001f));
            break;
        case ColliderShape::Kind::Capsule: {
            float r = std::max(s.radius * maxScale, 0.001f);
            const bool alongX = s.direction == CapsuleDirection::X,
                       alongZ = s.direction == CapsuleDirection::Z;
            float axisScale = alongX ? sc.x : (alongZ ? sc.z : sc.y);
            // Bullet's height is the part between the cap centres, while s.height spans the whole
            // capsule. Height 2 with radius 0.5 leaves 1; a height below the diameter leaves 0,
            // which is a sphere.
            float cyl = std::max(s.height * axisScale - 2 * r, 0.0f);
            if (alongX)
                shape = std::make_unique<btCapsuleShapeX>(r, cyl);
            else if (alongZ)
                shape = std::make_unique<btCapsuleShapeZ>(r, cyl);
            else
                shape = std::make_unique<btCapsuleShape>(r, cyl);
            break;
        }
        case ColliderShape::Kind::Mesh: {
            const auto* verts = s.vertices;
            const auto* tris = s.triangles;
            // Whole division drops indices that do not fill a triangle: 7 indices make 2
            // triangles.
            size_t nt = tris ? tris->size() / 3 : 0;
            bool ok = verts && nt > 0;
            // Bullet reads vertices by these indices without checking them, so one bad index turns
            // the whole mesh into an empty shape.
            if (ok)
                for (int i : *tris)
                    if (i < 0 || static_cast<size_t>(i) >= verts->size()) ok = false;
            if (!ok) {
                Log::Error("MeshCollider on " + p.Owner().Path() +
                           ": empty mesh or a triangle index out of range");
                shape = std::make_unique<btEmptyShape>();
                break;
            }
            // Bullet keeps pointers into the vertex and index arrays instead of copying them, so
            // the proxy holds scaled copies that live as long as the shape. Their addresses are
            // taken once both are filled, because growing would move them.
            auto& vv = p.meshVertices.emplace_back();
            for (const Vector3& v : *verts) {
                Vector3 w = Vector3::Scale(v, scale);
                vv.insert(vv.end(), {w.x, w.y, w.z});
            }
            auto& ii = p.meshIndices.emplace_back(tris->begin(), tris->begin() + static_cast<long>(nt * 3));
            auto array = std::make_unique<btTriangleIndexVertexArray>(
                static_cast<int>(nt), ii.data(), 3 * static_cast<int>(sizeof(int)),
                static_cast<int>(verts->size()), vv.data(), 3 * static_cast<int>(sizeof(btScalar)));
            shape = std::make_unique<btBvhTriangleMeshShape>(array.get(), true);
            p.meshes.push_back(std::move(array));
            break;
        }
    }
    btCollisionShape* raw = shape.get();
    p.shapes.push_back(std::move(shape));
    return raw;
}

// Goes from user to used: shapes point at mesh arrays, which point at the indices and vertices. A
// collision object that still has the old root must be given a new shape before Bullet touches it
// again.
void PhysicsWorld::Impl::ClearShapes(PhysicsProxy& p) {
    p.shapes.clear();
    p.meshes.clear();
    p.meshIndices.clear();
    p.meshVertices.clear();
    p.root = nullptr;
}

// Builds the shape of a lone collider: a compound when offset from the node.
btCollisionShape* PhysicsWorld::Impl::BuildLoneShape(PhysicsProxy& p) {
    ClearShapes(p);
    // The shape and scale are remembered so that SyncLone can tell later whether they changed.
    p.shape = p.collider->Shape();
    p.scale = p.collider->node().LossyScale();
    btTransform local;
    btCollisionShape* s = BuildShape(p, p.shape, p.scale, &local);
    // The collision object sits at the node's pose, so an offset has to go into a compound's child
    // transform. Without one, the plain shape is used directly.
    if (local.getOrigin().length2() > 1e-12f) {
        auto comp = std::make_unique<btCompoundShape>(false, 1);
        comp->addChildShape(local, s);
        s = comp.get();
        p.shapes.push_back(std::move(comp));
    }
    p.root = s;
    return s;
}

// Makes a compound even for one part or none, adding a child for each part in order, so child i
// stands for parts[i].
btCollisionShape* PhysicsWorld::Impl::BuildBodyShape(PhysicsProxy& p) {
    ClearShapes(p);
    p.partShapes.clear();
    p.scale = p.rb->node().LossyScale();
    auto comp = std::make_unique<btCompoundShape>(false, static_cast<int>(p.parts.size()));
    for (Collider* c : p.parts) {
        ColliderShape cs = c->Shape();
        p.partShapes.push_back(cs);
        btTransform local;
        btCollisionShape* s = BuildShape(p, cs, p.scale, &local);
        if (cs.kind == ColliderShape::Kind::Mesh && !p.rb->IsKinematic())
            Log::Warn("MeshCollider on " + p.Owner().Path() +
                      " is static-only; a moving body ignores its triangles");
        if (cs.kind == ColliderShape::Kind::Mesh && !p.rb->IsKinematic())
            s = p.shapes.emplace_back(std::make_unique<btEmptyShape>()).get();
        comp->addChildShape(local, s);
    }
    p.root = comp.get();
    p.shapes.push_back(std::move(comp));
    return p.root;
}

}  // namespace qm
