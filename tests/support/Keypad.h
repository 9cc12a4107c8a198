#pragma once
// Typing on the HUD's keypad as its buttons do: each key sets the panel's value and raises
// the click.
#include <string_view>

#include "game/hud/CodeLockButton.h"
#include "game/hud/CodeLockPanel.h"

namespace qm::test {

// A digit, CodeLockButton::kClear or CodeLockButton::kEnter.
inline void PressKeypadKey(int value) {
    CodeLockPanel::currentButtonValue = value;
    CodeLockButton::codeButtonClick.Raise();
}

// The digits one after another, then Enter unless `enter` is false.
inline void TypeOnKeypad(std::string_view digits, bool enter = true) {
    for (char c : digits) PressKeypadKey(c - '0');
    if (enter) PressKeypadKey(CodeLockButton::kEnter);
}

}  // namespace qm::test
