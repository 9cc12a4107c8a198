#pragma once
// The HUD label that counts the apples the player holds: the stack size of the saved
// "Apple" slot, "0" without one.
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace qm {

class Text;

class AppleCount : public Component {
    QM_COMPONENT(AppleCount)
public:
    Ref<Text> text;

    void Reflect(Fields& f) override;
    void Update() override;

    // What the label reads for the running inventory.
    static int HeldApples();
};

}  // namespace qm
