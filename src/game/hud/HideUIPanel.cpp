/*
 * A click on the panel deactivates its object and traces the hiding; a click reaching an already
 * hidden panel does nothing.
 */
#include "game/hud/HideUIPanel.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/EventTrace.h"
#include "platform/core/SceneObject.h"

namespace qm {

REGISTER_COMPONENT(HideUIPanel);

void HideUIPanel::OnPointerClick(const PointerEventData&) {
    if (!gameObject()->ActiveSelf()) return;
    gameObject()->SetActive(false);
    EventTrace::Emit("panel_hidden", {{"panel", gameObject()->name}});
}

}  // namespace qm
