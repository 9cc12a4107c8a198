#include "platform/ui/Joystick.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Fields.h"
#include "platform/input/Input.h"

namespace qm {

REGISTER_COMPONENT(Joystick);

void Joystick::Reflect(Fields& f) {
    f("horizontalAxis", horizontalAxis);
    f("verticalAxis", verticalAxis);
    f("radius", radius);
    f("handle", handle);
}

void Joystick::Apply(Vector2 pos) {
    auto* rt = gameObject()->GetComponent<RectTransform>();
    if (!rt) return;
    const UIRect r = rt->ScreenRect();
    const float s = rt->ScaleFactor();
    const float radiusPx = (radius > 0 ? radius * s : r.width / 2);
    if (radiusPx <= 0) return;
    Vector2 v = (pos - r.Center()) / radiusPx;
    if (const float m = v.Magnitude(); m > 1) v = v / m;
    value_ = v;
    Input::SetVirtualAxis(horizontalAxis, v.x);
    Input::SetVirtualAxis(verticalAxis, v.y);
    if (handle) handle->anchoredPosition = v * (radiusPx / s);
}

void Joystick::Release() {
    if (pointer_ == kNone) return;
    pointer_ = kNone;
    value_ = {};
    Input::SetVirtualAxis(horizontalAxis, 0);
    Input::SetVirtualAxis(verticalAxis, 0);
    if (handle) handle->anchoredPosition = {};
}

void Joystick::OnPointerDown(const PointerEventData& e) {
    if (pointer_ != kNone || e.pointerId == -2) return;  // one finger at a time; keys do not drive it
    pointer_ = e.pointerId;
    Apply(e.position);
}

void Joystick::OnDrag(const PointerEventData& e) {
    if (e.pointerId == pointer_) Apply(e.position);
}

void Joystick::OnPointerUp(const PointerEventData& e) {
    if (e.pointerId == pointer_) Release();
}

}  // namespace qm
