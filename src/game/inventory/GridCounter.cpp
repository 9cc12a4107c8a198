/*
 * Counts the inventory slots sitting directly under the grid and shares the grid's node
 * statically; the count starts afresh on each call and is 0 while no grid node is registered.
 */
#include "game/inventory/GridCounter.h"

#include "game/inventory/UIInventorySlot.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Node.h"
#include "platform/core/SceneObject.h"

namespace qm {

REGISTER_COMPONENT(GridCounter);

Ref<Node> GridCounter::_transform;
int GridCounter::_gridCounter = 0;

void GridCounter::Awake() {
    _transform = &node();
    GridCount();
}

int GridCounter::GridCount() {
    _gridCounter = 0;
    if (!_transform) return 0;
    for (Node* child : _transform->Children())
        if (child->Owner().GetComponent<UIInventorySlot>()) ++_gridCounter;
    return _gridCounter;
}

}  // namespace qm
