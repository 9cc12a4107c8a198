#pragma once
// On the node that holds the inventory slots: an emptied slot moves to the end of it (the
// grid's layout places the shown ones in child order, so the row closes up).
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace qm {

class Node;

class GridCounter : public Component {
    QM_COMPONENT(GridCounter)
public:
    static Ref<Node> _transform;
    static int _gridCounter;

    void Awake() override;

    // The number of inventory slots under the grid (refreshed).
    static int GridCount();
};

}  // namespace qm
