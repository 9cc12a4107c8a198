#pragma once
// On the node that holds the inventory slots: an emptied slot moves to the end of it, and
// the shown slots are packed from the left edge in child order, so the row closes up.
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace qm {

class Node;

class GridCounter : public Component {
    QM_COMPONENT(GridCounter)
public:
    static Ref<Node> _transform;
    static int _gridCounter;

    float spacing = 12;  // canvas units between slots

    void Reflect(Fields& f) override;
    void Awake() override;
    void LateUpdate() override;

    // The number of inventory slots under the grid (refreshed).
    static int GridCount();
};

}  // namespace qm
