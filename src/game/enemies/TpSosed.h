#pragma once
// A volume that puts a patrolling neighbour back at a fixed point (out of a corner he
// would wander into).
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace qm {

class Node;

class TpSosed : public Component {
    QM_COMPONENT(TpSosed)
public:
    Ref<Node> pos;

    void Reflect(Fields& f) override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerStay(Collider& other) override;

private:
    void Move(Collider& other);
};

}  // namespace qm
