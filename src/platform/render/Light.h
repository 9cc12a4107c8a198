#pragma once
// A directional light shining along its object's forward direction.
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace qm {

class Light : public Component {
    QM_COMPONENT(Light)
public:
    void Reflect(Fields& f) override;
    Color color = Color::White();
    float intensity = 1;
    // The first enabled light, or null.
    static Light* Main();
};

}  // namespace qm
