#pragma once
// The HUD keypad of a code lock. While it is shown, every key typed (its buttons, or the
// digit keys and Return on a keyboard) goes into the lock being operated.
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"

namespace qm {

class KeypadLock;
class Text;

class CodeLockPanel : public Component {
    QM_COMPONENT(CodeLockPanel)
public:
    Ref<Text> displayText;

    static Ref<Component> currentCodeLock;  // a component that is a KeypadLock
    static int currentButtonValue;          // 0..9, CodeLockButton::kClear or kEnter

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void SetValueToCodeArray();
    // The lock being operated, or null.
    static KeypadLock* CurrentLock();

private:
    Subscription click_;
};

}  // namespace qm
