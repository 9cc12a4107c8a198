#pragma once
// A value between minValue and maxValue set by dragging along the widget (left to right).
#include "platform/core/Event.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"

namespace qm {

class Slider : public Selectable {
    QM_COMPONENT(Slider)
public:
    void Reflect(Fields& f) override;
    void Start() override { UpdateVisuals(); }

    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    float value = 0;
    Ref<RectTransform> fillRect;    // stretched from the left up to the value
    Ref<RectTransform> handleRect;  // placed at the value
    Event onValueChanged;

    // Raises onValueChanged when the clamped value differs from the current one.
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    float NormalizedValue() const;

    void OnPointerDown(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;

private:
    float Clean(float v) const;
    void FromPointer(const PointerEventData& e);
    void UpdateVisuals();
};

}  // namespace qm
