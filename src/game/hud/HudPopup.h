#pragma once
// The HUD's pop-up line: a message shown for a few seconds, replaced at once by a newer one.
#include <string>

#include "platform/core/Routine.h"

namespace qm {

class UIElementsController;

class HudPopup {
public:
    static constexpr float kPopupSeconds = 3;

    explicit HudPopup(UIElementsController& hud) : hud_(hud) {}

    // `text` is already in the player's language.
    void ShowPopup(const std::string& text);
    // The same once the curtain has lifted: under it (the night falling) the text would be
    // gone before the player could read it.
    void ShowPopupWhenClear(const std::string& text);

private:
    Routine PopupRoutine(std::string text);
    Routine PopupAfterCurtain(std::string text);

    UIElementsController& hud_;
    RoutineHandle popupHandle_;
};

}  // namespace qm
