#include "platform/physics/BoxCollider.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Fields.h"

namespace qm {

REGISTER_COMPONENT(BoxCollider);

void BoxCollider::Reflect(Fields& f) {
    Collider::Reflect(f);
    f("center", center);
    f("size", size);
}

ColliderShape BoxCollider::Shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Box;
    s.center = center;
    s.size = size;
    return s;
}

}  // namespace qm
