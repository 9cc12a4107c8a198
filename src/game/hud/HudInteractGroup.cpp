/*
 * Keeps one button at a time in the HUD's shared interaction slot and switches whether it answers
 * clicks. No record of the shown button is kept: ShownInteractButton works it out from the active
 * flags of the HUD's list, and the calls without an argument act on what it finds.
 */
#include "game/hud/HudInteractGroup.h"

#include "game/hud/UIElementsController.h"
#include "platform/core/EventTrace.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

namespace qm {
namespace {

void SetActionFace(Button& b) {
    // The look ray leads here every frame, so the sprite is set only when it differs.
    if (Image* img = b.gameObject()->GetComponent<Image>())
        if (img->sprite != UIElementsController::kActionSprite)
            img->SetSprite(UIElementsController::kActionSprite);
}

}  // namespace

void HudInteractGroup::FindAndEnableCurrentInteractBtn(const Ref<Button>& currentButton) {
    if (!currentButton) {
        Log::Warn("HUD: no button to show in the interaction slot");
        return;
    }
    // Read before the loop below, which changes the flags this answer comes from.
    bool change = ShownInteractButton() != currentButton.Get();
    for (const Ref<Button>& b : hud_._interactButtonsList)
        if (b && b != currentButton && b->gameObject()->ActiveSelf()) b->gameObject()->SetActive(false);
    SetActionFace(*currentButton);
    currentButton->gameObject()->SetActive(true);
    // The look ray asks every frame; only a change is an event.
    if (change) EventTrace::Emit("interact_button", {{"button", currentButton->gameObject()->name}});
}

Button* HudInteractGroup::ShownInteractButton() const {
    for (const Ref<Button>& b : hud_._interactButtonsList)
        if (b && b->gameObject()->ActiveSelf()) return b.Get();
    return nullptr;
}

void HudInteractGroup::DisableInteractableOnEnabledInteractButton() {
    // With no member shown this passes null, and the overload returns without effect.
    DisableInteractableOnEnabledInteractButton(ShownInteractButton());
}

void HudInteractGroup::DisableInteractableOnEnabledInteractButton(const Ref<Button>& button) {
    if (!button) return;
    button->SetInteractable(false);
    SetActionFace(*button);
}

void HudInteractGroup::EnableInteractableOnEnabledInteractButton() {
    if (Button* b = ShownInteractButton()) b->SetInteractable(true);
}

void HudInteractGroup::InteractableOn(const Ref<Button>& button) {
    if (button) button->SetInteractable(true);
}

void HudInteractGroup::InteractableOff(const Ref<Button>& button) {
    if (button) button->SetInteractable(false);
}

}  // namespace qm
