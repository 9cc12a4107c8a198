#pragma once
// What the mechanisms show on the level's HUD: pop-up messages and the two panels.
#include <string>
#include <string_view>

namespace qm {

struct WorldHud {
    // The text of a language-table key ("USE_LOCKED").
    static void Popup(std::string_view key);
    // A text shown as it is (the card reader's fixed English message).
    static void PopupText(const std::string& text);
    static void ShowCodeLockPanel(bool show);
    static bool CodeLockPanelShown();
};

}  // namespace qm
