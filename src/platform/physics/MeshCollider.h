#pragma once
// A static triangle mesh (level geometry).
#include "platform/physics/Collider.h"

namespace qm {

class MeshCollider : public Collider {
    QM_COMPONENT(MeshCollider)
public:
    // Triangles as index triples into vertices, in the node's frame. Static only:
    // on an object with a non-kinematic Rigidbody it is left out of the body.
    std::vector<Vector3> vertices;
    std::vector<int> triangles;
    void Reflect(Fields& f) override;
    ColliderShape Shape() const override;
};

}  // namespace qm
