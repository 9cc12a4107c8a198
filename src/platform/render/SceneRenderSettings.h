#pragma once
// A scene's ambient light and fog, applied when the scene wakes.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/render/RenderSettings.h"

namespace qm {

class SceneRenderSettings : public Component {
    QM_COMPONENT(SceneRenderSettings)
public:
    Color ambientLight{0.35f, 0.38f, 0.42f, 1};
    bool fog = true;
    Color fogColor{0.62f, 0.72f, 0.82f, 1};
    FogMode fogMode = FogMode::ExponentialSquared;
    float fogDensity = 0.015f;
    float fogStartDistance = 20;
    float fogEndDistance = 120;

    void Reflect(Fields& f) override;
    void Awake() override;
};

}  // namespace qm
