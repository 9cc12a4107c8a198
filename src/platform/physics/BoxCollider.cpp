#include "platform/physics/BoxCollider.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Fields.h"

namespace qm {

REGISTER_COMPONENT(BoxCollider);

void BoxCollider::Reflect(Fields& f) {
    CenteredCollider::Reflect(f);
    f("size", size);
}

ColliderShape BoxCollider::Shape() const {
    ColliderShape s = CenteredShape(ColliderShape::Kind::Box);
    s.size = size;
    return s;
}

}  // namespace qm
