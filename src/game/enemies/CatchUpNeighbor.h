#pragma once
// Watches the distance from the chasing neighbour to the player and catches him within reach.
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"

namespace qm {

class EnemyController;
class Node;

class CatchUpNeighbor : public Component {
    QM_COMPONENT(CatchUpNeighbor)
public:
    Ref<EnemyController> _enemy;
    Ref<Node> _transform;
    float _distToTarget = 0;
    bool corStarted = false;

    void Start() override;
    void Update() override;

private:
    Routine Capture();
};

}  // namespace qm
