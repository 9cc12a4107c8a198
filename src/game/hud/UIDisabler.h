#pragma once
// The interface-off switch: while `UI_Off` holds, the HUD paints its images with
// `alphaColor` when it is created. One for the whole run, kept across scenes. Its key
// (the "HideInterface" button, F1) turns it over at once on the running HUD as well, for
// pictures of the game without its controls.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace qm {

class UIDisabler : public Component {
    QM_COMPONENT(UIDisabler)
public:
    static Ref<UIDisabler> Instance;

    bool UI_Off = false;
    Color alphaColor = Color::Clear();

    void Reflect(Fields& f) override;
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    // Turns UI_Off over, repainting the running HUD (or giving it its colours back).
    void Toggle();
};

}  // namespace qm
