#pragma once
// A spinning image (the loading screen's): turns about its forward axis every physics step.
#include "platform/core/Component.h"

namespace qm {

class RotationImageUI : public Component {
    QM_COMPONENT(RotationImageUI)
public:
    float rotationSpeed = 180;  // degrees per second

    void Reflect(Fields& f) override;
    void FixedUpdate() override;
};

}  // namespace qm
