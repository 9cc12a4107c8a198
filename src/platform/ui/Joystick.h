#pragma once
// The on-screen movement stick: a finger (or the mouse) dragged from the centre of
// the widget sets the two axes to the offset over `radius`, at most 1 in length.
#include <string>

#include "platform/ui/PointerHandler.h"
#include "platform/ui/RectTransform.h"

namespace qm {

class Joystick : public Component, public PointerHandler {
    QM_COMPONENT(Joystick)
public:
    void Reflect(Fields& f) override;
    void OnDisable() override { Release(); }

    std::string horizontalAxis = "Horizontal";
    std::string verticalAxis = "Vertical";
    float radius = 0;  // canvas units; half the widget's width when 0
    Ref<RectTransform> handle;

    Vector2 Value() const { return value_; }
    bool IsHeld() const { return pointer_ != kNone; }

    void OnPointerDown(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;
    void OnPointerUp(const PointerEventData& e) override;

private:
    static constexpr int kNone = -1000;
    void Apply(Vector2 pos);
    void Release();
    Vector2 value_;
    int pointer_ = kNone;
};

}  // namespace qm
