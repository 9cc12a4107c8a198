#include "game/hud/HudPopup.h"

#include "game/foundation/Localization.h"
#include "game/hud/UIElementsController.h"
#include "platform/core/EventTrace.h"
#include "platform/core/Log.h"
#include "platform/ui/Text.h"

namespace qm {

void HudPopup::ShowPopup(const std::string& text) {
    if (EventTrace::Enabled()) {
        // Callers pass texts already looked up: the trace names the key they came from.
        const Localization* loc = Localization::instance.Get();
        std::string key = loc ? loc->KeyOfText(text) : std::string();
        EventTrace::Emit("popup", {{"key", key.empty() ? TraceValue() : TraceValue(key)}, {"text", text}});
    }
    if (!hud_.PopupText) {
        Log::Warn("HUD: pop-up not shown (no pop-up label): " + text);
        return;
    }
    hud_.StopRoutine(popupHandle_);
    popupHandle_ = hud_.StartRoutine(PopupRoutine(text));
}

void HudPopup::ShowPopupWhenClear(const std::string& text) {
    if (!hud_.curtain.CurtainShown()) return ShowPopup(text);
    hud_.StartRoutine(PopupAfterCurtain(text));
}

Routine HudPopup::PopupAfterCurtain(std::string text) {
    while (hud_.curtain.CurtainShown()) co_await NextFrame();
    ShowPopup(text);
}

Routine HudPopup::PopupRoutine(std::string text) {
    if (hud_.PopupText) hud_.PopupText->text = text;
    co_await WaitSeconds(kPopupSeconds);
    // Cleared, not hidden: the panel keeps its place on screen.
    if (hud_.PopupText) hud_.PopupText->text.clear();
}

}  // namespace qm
