#include "platform/ui/HorizontalLayout.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Fields.h"
#include "platform/core/Node.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/RectTransform.h"

namespace qm {

REGISTER_COMPONENT(HorizontalLayout);

void HorizontalLayout::Reflect(Fields& f) {
    f("spacing", spacing);
    f("fitWidth", fitWidth);
}

void HorizontalLayout::Start() {
    Arrange();
}

void HorizontalLayout::LateUpdate() {
    Arrange();
}

void HorizontalLayout::Arrange() {
    float x = 0;
    bool first = true;
    for (Node* child : node().Children()) {
        SceneObject& o = child->Owner();
        auto* rt = o.GetComponent<RectTransform>();
        if (!rt || !o.ActiveSelf()) continue;
        if (!first) x += spacing;
        first = false;
        // Anchored to the left edge, so the position is measured from it whatever the row's width.
        rt->anchorMin.x = rt->anchorMax.x = 0;
        rt->anchoredPosition.x = x + rt->pivot.x * rt->sizeDelta.x;
        x += rt->sizeDelta.x;
    }
    if (!fitWidth) return;
    auto* own = gameObject()->GetComponent<RectTransform>();
    if (own && own->anchorMin.x == own->anchorMax.x) own->sizeDelta.x = x;
}

}  // namespace qm
