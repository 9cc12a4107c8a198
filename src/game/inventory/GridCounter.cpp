#include "game/inventory/GridCounter.h"

#include "game/inventory/UIInventorySlot.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Fields.h"
#include "platform/core/Node.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/RectTransform.h"

namespace qm {

REGISTER_COMPONENT(GridCounter);

Ref<Node> GridCounter::_transform;
int GridCounter::_gridCounter = 0;

void GridCounter::Reflect(Fields& f) {
    f("spacing", spacing);
}

void GridCounter::LateUpdate() {
    float x = 0;
    for (Node* child : node().Children()) {
        SceneObject& o = child->Owner();
        auto* rect = o.GetComponent<RectTransform>();
        if (!rect || !o.ActiveSelf() || !o.GetComponent<UIInventorySlot>()) continue;
        rect->SetAnchors({0, 0.5f}, {0, 0.5f});
        rect->pivot = {0, 0.5f};
        rect->anchoredPosition = {x, 0};
        x += rect->sizeDelta.x + spacing;
    }
}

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
