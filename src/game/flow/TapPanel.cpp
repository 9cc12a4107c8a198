#include "game/flow/TapPanel.h"

#include "platform/core/ComponentRegistry.h"

namespace qm {

REGISTER_COMPONENT(TapPanel);

Event TapPanel::OnClick;

void TapPanel::OnPointerClick(const PointerEventData&) {
    OnClick.Raise();
}

}  // namespace qm
