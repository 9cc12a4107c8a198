#pragma once
// The HUD's interaction group: the buttons that share one slot on screen. Only one of them
// is shown at a time, and every caller switches it through FindAndEnableCurrentInteractBtn.
#include "platform/core/Object.h"

namespace qm {

class Button;
class UIElementsController;

class HudInteractGroup {
public:
    explicit HudInteractGroup(UIElementsController& hud) : hud_(hud) {}

    // Hides every other member, gives this one the action face and shows it.
    void FindAndEnableCurrentInteractBtn(const Ref<Button>& currentButton);
    // Greys out the shown member (or the given button) with the action face.
    void DisableInteractableOnEnabledInteractButton();
    void DisableInteractableOnEnabledInteractButton(const Ref<Button>& button);
    void EnableInteractableOnEnabledInteractButton();
    static void InteractableOn(const Ref<Button>& button);
    static void InteractableOff(const Ref<Button>& button);

    // The shown member, first in group order; null when none is.
    Button* ShownInteractButton() const;

private:
    UIElementsController& hud_;
};

}  // namespace qm
