#include "platform/physics/CapsuleCollider.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Fields.h"

namespace qm {

REGISTER_COMPONENT(CapsuleCollider);
QM_ENUM_NAMES(CapsuleDirection, {{"X", 0}, {"Y", 1}, {"Z", 2}});

void CapsuleCollider::Reflect(Fields& f) {
    CenteredCollider::Reflect(f);
    f("radius", radius);
    f("height", height);
    f("direction", direction);
}

ColliderShape CapsuleCollider::Shape() const {
    ColliderShape s = CenteredShape(ColliderShape::Kind::Capsule);
    s.radius = radius;
    s.height = height;
    s.direction = direction;
    return s;
}

}  // namespace qm
