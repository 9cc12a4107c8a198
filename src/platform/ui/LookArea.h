#pragma once
// The on-screen look pad: each frame's drag over it, in canvas units times
// `sensitivity`, is added to the look axes for that frame.
#include <string>

#include "platform/ui/PointerHandler.h"
#include "platform/ui/RectTransform.h"

namespace qm {

class LookArea : public Component, public PointerHandler {
    QM_COMPONENT(LookArea)
public:
    void Reflect(Fields& f) override;

    std::string horizontalAxis = "Horizontal_M";
    std::string verticalAxis = "Vertical_M";
    float sensitivity = 0.1f;

    void OnDrag(const PointerEventData& e) override;
};

}  // namespace qm
