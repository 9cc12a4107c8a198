#include "platform/ui/ScrollView.h"

#include <algorithm>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Fields.h"

namespace qm {

REGISTER_COMPONENT(ScrollView);

void ScrollView::Reflect(Fields& f) {
    f("content", content);
    f("horizontal", horizontal);
    f("vertical", vertical);
}

// How far the content reaches beyond the viewport, in canvas units.
Vector2 ScrollView::Overflow() const {
    auto* vp = gameObject()->GetComponent<RectTransform>();
    if (!vp || !content) return {};
    const Vector2 v = vp->Size(), c = content->Size();
    return {std::max(0.0f, c.x - v.x), std::max(0.0f, c.y - v.y)};
}

// The content is placed with a top-left pivot at the viewport's top left.
Vector2 ScrollView::NormalizedPosition() const {
    if (!content) return {0, 1};
    const Vector2 o = Overflow();
    const Vector2 p = content->anchoredPosition;
    return {o.x > 0 ? Mathf::Clamp01(-p.x / o.x) : 0.0f, o.y > 0 ? 1 - Mathf::Clamp01(p.y / o.y) : 1.0f};
}

void ScrollView::SetNormalizedPosition(Vector2 n) {
    if (!content) return;
    const Vector2 o = Overflow();
    const Vector2 before = content->anchoredPosition;
    content->anchoredPosition = {-Mathf::Clamp01(n.x) * o.x, (1 - Mathf::Clamp01(n.y)) * o.y};
    if (!(before == content->anchoredPosition)) onValueChanged.Raise();
}

void ScrollView::ScrollBy(Vector2 d) {
    if (!content) return;
    const Vector2 o = Overflow();
    Vector2 p = content->anchoredPosition;
    if (horizontal) p.x = Mathf::Clamp(p.x + d.x, -o.x, 0.0f);
    if (vertical) p.y = Mathf::Clamp(p.y + d.y, 0.0f, o.y);
    if (!(p == content->anchoredPosition)) {
        content->anchoredPosition = p;
        onValueChanged.Raise();
    }
}

void ScrollView::OnDrag(const PointerEventData& e) {
    auto* vp = gameObject()->GetComponent<RectTransform>();
    const float s = vp ? vp->ScaleFactor() : 1.0f;
    ScrollBy(e.delta / s);
}

}  // namespace qm
