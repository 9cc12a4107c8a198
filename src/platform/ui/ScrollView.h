#pragma once
// A viewport (this widget's rectangle, which clips what is inside it) over a larger
// `content` rectangle that a drag moves.
#include "platform/core/Event.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/RectTransform.h"

namespace qm {

class ScrollView : public Component, public PointerHandler {
    QM_COMPONENT(ScrollView)
public:
    void Reflect(Fields& f) override;

    Ref<RectTransform> content;
    bool horizontal = false;
    bool vertical = true;
    Event onValueChanged;

    // 0..1 along each axis: (0, 1) shows the top left of the content.
    Vector2 NormalizedPosition() const;
    void SetNormalizedPosition(Vector2 p);
    // Scrolls by an amount in canvas units, kept within the content.
    void ScrollBy(Vector2 delta);

    void OnDrag(const PointerEventData& e) override;

private:
    Vector2 Overflow() const;
};

}  // namespace qm
