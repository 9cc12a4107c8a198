#pragma once
// A key of the HUD keypad: a digit, clear or enter. A click tells the keypad which.
#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace qm {

class CodeLockButton : public Component {
    QM_COMPONENT(CodeLockButton)
public:
    static constexpr int kClear = -1000;
    static constexpr int kEnter = -2000;

    int value = 0;
    bool clear = false;
    bool enter = false;

    static Event codeButtonClick;

    void Reflect(Fields& f) override;
    void Awake() override;
    void OnClick();

private:
    Subscription click_;
};

}  // namespace qm
