#pragma once
// An on/off switch flipped by a click; `graphic` (the check mark) shows while it is on.
#include "platform/core/Event.h"
#include "platform/ui/Selectable.h"

namespace qm {

class Toggle : public Selectable {
    QM_COMPONENT(Toggle)
public:
    void Reflect(Fields& f) override;
    void Start() override { UpdateVisuals(); }

    bool isOn = true;
    Ref<Graphic> graphic;
    Event onValueChanged;

    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);
    void OnPointerClick(const PointerEventData& e) override;

private:
    void UpdateVisuals();
};

}  // namespace qm
