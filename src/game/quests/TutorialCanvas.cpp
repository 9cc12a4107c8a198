/*
 * Polls the HUD after each frame's updates and switches only the Canvas component, leaving its
 * object active.
 */
#include "game/quests/TutorialCanvas.h"

#include "game/hud/UIElementsController.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/EventTrace.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Canvas.h"

namespace qm {

REGISTER_COMPONENT(TutorialCanvas);

void TutorialCanvas::LateUpdate() {
    auto* canvas = gameObject()->GetComponent<Canvas>();
    if (!canvas) return;
    const UIElementsController* hud = UIElementsController::Instance.Get();
    // Without a HUD controller no panel counts as open, so the canvas is shown.
    const bool shown = !(hud && hud->panels.AnyPanelOpen());
    // Limits the event to real changes, not one per frame.
    if (canvas->Enabled() == shown) return;
    canvas->SetEnabled(shown);
    EventTrace::Emit("panel", {{"name", gameObject()->name}, {"shown", shown}});
}

}  // namespace qm
