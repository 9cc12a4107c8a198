#include "platform/ui/LookArea.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Fields.h"
#include "platform/input/Input.h"

namespace qm {

REGISTER_COMPONENT(LookArea);

void LookArea::Reflect(Fields& f) {
    f("horizontalAxis", horizontalAxis);
    f("verticalAxis", verticalAxis);
    f("sensitivity", sensitivity);
}

void LookArea::OnDrag(const PointerEventData& e) {
    auto* rt = gameObject()->GetComponent<RectTransform>();
    const float s = rt ? rt->ScaleFactor() : 1.0f;
    Input::AddAxisDelta(horizontalAxis, e.delta.x / s * sensitivity);
    Input::AddAxisDelta(verticalAxis, e.delta.y / s * sensitivity);
}

}  // namespace qm
