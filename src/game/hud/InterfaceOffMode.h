#pragma once
// The HUD with its pictures see-through, while the interface switch (F1) is off; the colours
// painted over are given back when it comes on again.
#include <utility>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace qm {

class Image;
class UIElementsController;

class InterfaceOffMode {
public:
    explicit InterfaceOffMode(UIElementsController& hud) : hud_(hud) {}

    // Paints the HUD's images (not the curtain) in the switch's colour, when it is off.
    void SetAllAlphaZero();
    // Gives back the colours SetAllAlphaZero painted over.
    void RestoreColors();

private:
    UIElementsController& hud_;
    std::vector<std::pair<Ref<Image>, Color>> paintedOver_;  // what SetAllAlphaZero painted, with its colour
};

}  // namespace qm
