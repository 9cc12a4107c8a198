#include "platform/physics/SphereCollider.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Fields.h"

namespace qm {

REGISTER_COMPONENT(SphereCollider);

void SphereCollider::Reflect(Fields& f) {
    CenteredCollider::Reflect(f);
    f("radius", radius);
}

ColliderShape SphereCollider::Shape() const {
    ColliderShape s = CenteredShape(ColliderShape::Kind::Sphere);
    s.radius = radius;
    return s;
}

}  // namespace qm
