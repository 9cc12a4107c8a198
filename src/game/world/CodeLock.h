#pragma once
// The keypad padlock's code: drawn at creation, written where the player can find it (on
// the wall, or the phone's screen), typed on the HUD keypad.
#include <string>
#include <vector>

#include "game/hud/KeypadLock.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace qm {

class BoltController;
class Text;
class TextMesh;

class CodeLock : public Component, public KeypadLock {
    QM_COMPONENT(CodeLock)
public:
    static constexpr float kHideSeconds = 3;

    std::vector<int> code{0, 0, 0, 0};  // its length is the scene's; the digits are drawn
    std::vector<int> enteredCode;
    Ref<TextMesh> codeText;
    Ref<Text> phoneText;
    Ref<TextMesh> wallText;
    Ref<BoltController> boltController;
    bool phone = false;
    // Typed instead of the code, this makes the officer fifteen times his size.
    std::vector<int> copSequence{7, 3, 1, 9};

    void Reflect(Fields& f) override;
    void Awake() override;
    void Start() override;

    size_t CodeLength() const override { return code.size(); }
    std::vector<int>& EnteredCode() override { return enteredCode; }
    void Enter() override;
    void Clear() override;
    void DisplayText(const std::string& typed) override;

    // The digits joined without separators ("4071").
    std::string CodeString() const;
    // Counts as solved before: the bolt opens and the lock goes.
    void SolveEarlier();
};

}  // namespace qm
