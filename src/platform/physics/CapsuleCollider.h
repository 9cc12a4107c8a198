#pragma once
// A capsule along one local axis.
#include "platform/physics/Collider.h"

namespace qm {

class CapsuleCollider : public CenteredCollider {
    QM_COMPONENT(CapsuleCollider)
public:
    float radius = 0.5f;
    float height = 2.0f;  // end to end
    CapsuleDirection direction = CapsuleDirection::Y;
    void Reflect(Fields& f) override;
    ColliderShape Shape() const override;
};

}  // namespace qm
