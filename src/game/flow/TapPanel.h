#pragma once
// A full-screen pointer target: a click anywhere on it raises OnClick.
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/ui/PointerHandler.h"

namespace qm {

class TapPanel : public Component, public PointerHandler {
    QM_COMPONENT(TapPanel)
public:
    static Event OnClick;

    void OnPointerClick(const PointerEventData& e) override;
};

}  // namespace qm
