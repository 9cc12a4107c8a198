#include "platform/physics/MeshCollider.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Fields.h"

namespace qm {

REGISTER_COMPONENT(MeshCollider);

void MeshCollider::Reflect(Fields& f) {
    Collider::Reflect(f);
    f("vertices", vertices);
    f("triangles", triangles);
}

ColliderShape MeshCollider::Shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Mesh;
    s.vertices = &vertices;
    s.triangles = &triangles;
    s.vertexCount = vertices.size();
    s.indexCount = triangles.size();
    return s;
}

}  // namespace qm
