#include "game/hud/CodeLockPanel.h"

#include <string>

#include "game/hud/CodeLockButton.h"
#include "game/hud/KeypadLock.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/EventTrace.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/input/Input.h"
#include "platform/ui/Text.h"

namespace qm {

REGISTER_COMPONENT(CodeLockPanel);

Ref<Component> CodeLockPanel::currentCodeLock;
int CodeLockPanel::currentButtonValue = 0;

KeypadLock* CodeLockPanel::CurrentLock() {
    return dynamic_cast<KeypadLock*>(currentCodeLock.Get());
}

void CodeLockPanel::Awake() {
    Node* display = node().Find("Display/DisplayText");
    if (!display) display = node().Find("Display");
    displayText = display ? display->Owner().GetComponent<Text>() : nullptr;
    if (!displayText) Log::Warn("keypad: no \"Display\" text; the typed digits are not shown");
}

void CodeLockPanel::OnEnable() {
    click_ = CodeLockButton::codeButtonClick.Subscribe([this] { SetValueToCodeArray(); });
}

void CodeLockPanel::OnDisable() {
    click_.Reset();
}

void CodeLockPanel::Update() {
    // A keyboard types on the keypad as well.
    int key = -1;
    for (int d = 0; d <= 9; ++d)
        if (Input::GetKeyDown(static_cast<Key>(static_cast<int>(Key::Alpha0) + d))) key = d;
    if (Input::GetKeyDown(Key::Return)) key = CodeLockButton::kEnter;
    if (key == -1) return;
    currentButtonValue = key;
    CodeLockButton::codeButtonClick.Raise();
}

void CodeLockPanel::SetValueToCodeArray() {
    KeypadLock* lock = CurrentLock();
    if (!lock) {
        Log::Warn("keypad: no code lock is being operated");
        return;
    }
    const int v = currentButtonValue;
    std::vector<int>& entered = lock->EnteredCode();
    const char* key = "digit";
    if (v == CodeLockButton::kEnter) {
        key = "enter";
        lock->Enter();
    } else if (v == CodeLockButton::kClear) {
        key = "clear";
        lock->Clear();
    } else if (v >= 0 && v <= 9 && entered.size() < lock->CodeLength()) {
        entered.push_back(v);  // digits past the code's length are ignored
    }
    std::string shown;
    for (int d : lock->EnteredCode()) shown += static_cast<char>('0' + d);
    if (displayText) displayText->text = shown;
    lock->DisplayText(shown);
    EventTrace::Emit("keypad", {{"key", v >= 0 ? TraceValue(v) : TraceValue(key)}, {"entered", shown}});
}

}  // namespace qm
