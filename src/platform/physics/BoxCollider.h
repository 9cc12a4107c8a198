#pragma once
// A box of `size` around `center`, in its node's frame.
#include "platform/physics/Collider.h"

namespace qm {

class BoxCollider : public CenteredCollider {
    QM_COMPONENT(BoxCollider)
public:
    Vector3 size{1, 1, 1};
    void Reflect(Fields& f) override;
    ColliderShape Shape() const override;
};

}  // namespace qm
