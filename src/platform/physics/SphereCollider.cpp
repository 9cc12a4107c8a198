#include "platform/physics/SphereCollider.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Fields.h"

namespace qm {

REGISTER_COMPONENT(SphereCollider);

void SphereCollider::Reflect(Fields& f) {
    Collider::Reflect(f);
    f("center", center);
    f("radius", radius);
}

ColliderShape SphereCollider::Shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Sphere;
    s.center = center;
    s.radius = radius;
    return s;
}

}  // namespace qm
