/*
 * Paints the HUD's images in the switch's colour and keeps a list of each image with the colour it
 * had. RestoreColors walks that list backwards to undo the painting. SetAllAlphaZero may run again
 * before that: the list just grows, and its oldest entries still hold the first colours.
 */
#include "game/hud/InterfaceOffMode.h"

#include "game/foundation/ConstNames.h"
#include "game/hud/UIDisabler.h"
#include "game/hud/UIElementsController.h"
#include "platform/core/SceneObject.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

namespace qm {
namespace {

// The first image strictly inside `o` (its own image is not counted).
Image* FirstImageInside(SceneObject& o) {
    for (Node* ch : o.node.Children())
        if (Image* img = ch->Owner().GetComponentInChildren<Image>(true)) return img;
    return nullptr;
}

}  // namespace

void InterfaceOffMode::SetAllAlphaZero() {
    UIDisabler* uiSwitch = UIDisabler::Instance.Get();
    if (!uiSwitch || !uiSwitch->UI_Off) return;
    const Color c = uiSwitch->alphaColor;
    auto paintImage = [&](Image* img) {
        if (!img) return;
        // The old colour must be recorded before it is overwritten, or there would be nothing to
        // give back.
        paintedOver_.push_back({img, img->color});
        img->color = c;
    };
    for (Image* img : hud_.gameObject()->GetComponentsInChildren<Image>(true))
        if (img->gameObject()->name != "ChapterChangePanel") paintImage(img);
    // This stored value is changed as well, and RestoreColors does not bring it back.
    PlayerPrefs::SetInt(ConstNames::TUTORIAL, 0);

    auto paint = [&](Button* member) {
        if (!member) return;
        paintImage(member->gameObject()->GetComponent<Image>());
        paintImage(FirstImageInside(*member->gameObject()));
    };
    Button* firstHidden = nullptr;
    // Takes the first inactive button in list order; an empty list or one with no inactive button
    // leaves null, which paint ignores.
    for (const Ref<Button>& b : hud_._interactButtonsList)
        if (b && !b->gameObject()->ActiveSelf()) {
            firstHidden = b.Get();
            break;
        }
    paint(firstHidden);
    paint(hud_.interactGroup.ShownInteractButton());
}

void InterfaceOffMode::RestoreColors() {
    // Newest first, so an image painted twice gets its very first colour back.
    for (auto it = paintedOver_.rbegin(); it != paintedOver_.rend(); ++it)
        if (it->first) it->first->color = it->second;
    // Emptied so that a second call does not put old colours over newer ones.
    paintedOver_.clear();
}

}  // namespace qm
