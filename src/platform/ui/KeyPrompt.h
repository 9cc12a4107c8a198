#pragma once
// A text that names the key (or, once the player has used the controller, the button)
// bound to an action, so a HUD button shows what presses it and follows a rebinding.
#include <string>

#include "platform/core/Component.h"

namespace qm {

class KeyPrompt : public Component {
    QM_COMPONENT(KeyPrompt)
public:
    std::string action;  // an action's name: "Take", "Fire"

    void Reflect(Fields& f) override;
    void Start() override;
    void LateUpdate() override;
};

}  // namespace qm
