/*
 * Passes waiting save notices to the HUD's pop-up one by one. Update is meant to be called
 * repeatedly: it returns while its own text is still on the label or the curtain covers the
 * screen, and otherwise takes the next notice.
 */
#include "game/hud/SaveNoticeLine.h"

#include "game/foundation/Localization.h"
#include "game/hud/UIElementsController.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace qm {

namespace {

// Under the curtain (a level's opening, a chapter change) a pop-up would go unread.
bool CurtainHides(const UIElementsController& hud) {
    constexpr float kReadableBelow = 0.5f;
    const Image* curtain = hud.chapterChangePanel.Get();
    return curtain && curtain->gameObject()->ActiveInHierarchy() && curtain->color.a > kReadableBelow;
}

}  // namespace

void SaveNoticeLine::Update(UIElementsController& hud) {
    // Comparing the label's text tells whether our pop-up is still up: it differs once the label
    // was cleared or another message replaced it.
    if (!shown_.empty() && hud.PopupText && hud.PopupText->text == shown_) return;
    // Tested before TakeNotice, so a notice is not taken while it could not be read.
    if (CurtainHides(hud)) return;
    shown_.clear();
    const std::optional<SaveNotice> notice = SaveStatus::TakeNotice();
    if (!notice) return;
    shown_ = Localization::Get(KeyOf(*notice));
    hud.ShowPopup(shown_);
}

const char* SaveNoticeLine::KeyOf(const SaveNotice& notice) {
    switch (notice.kind) {
        case SaveNotice::Kind::SavedAgain:
            return "SAVE_WORKS_AGAIN";
        case SaveNotice::Kind::StoreSetAside:
            return "SAVE_STORE_SET_ASIDE";
        case SaveNotice::Kind::Failed:
            // A failure goes on to the second switch, where its cause picks the key.
            break;
    }
    switch (notice.failure) {
        case SaveFailure::DiskFull:
            return "SAVE_FAILED_DISK_FULL";
        case SaveFailure::NotWritable:
            return "SAVE_FAILED_NOT_WRITABLE";
        case SaveFailure::Locked:
            return "SAVE_FAILED_LOCKED";
        case SaveFailure::DiskError:
            break;
    }
    return "SAVE_FAILED_DISK_ERROR";
}

}  // namespace qm
