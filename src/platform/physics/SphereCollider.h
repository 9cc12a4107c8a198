#pragma once
// A sphere of `radius` around `center`.
#include "platform/physics/Collider.h"

namespace qm {

class SphereCollider : public CenteredCollider {
    QM_COMPONENT(SphereCollider)
public:
    float radius = 0.5f;
    void Reflect(Fields& f) override;
    ColliderShape Shape() const override;
};

}  // namespace qm
