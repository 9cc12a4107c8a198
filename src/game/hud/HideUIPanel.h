#pragma once
// A panel that a click or tap anywhere on it hides (its buttons still answer their own).
#include "platform/core/Component.h"
#include "platform/ui/PointerHandler.h"

namespace qm {

class HideUIPanel : public Component, public PointerHandler {
    QM_COMPONENT(HideUIPanel)
public:
    void OnPointerClick(const PointerEventData& e) override;
};

}  // namespace qm
