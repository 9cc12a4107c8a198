#pragma once
// A scene's ambient light, fog and sky, applied when the scene wakes.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/render/RenderSettings.h"

namespace qm {

enum class SkyKind { None, Day, Night };

class SceneRenderSettings : public Component {
    QM_COMPONENT(SceneRenderSettings)
public:
    Color ambientLight{0.35f, 0.38f, 0.42f, 1};
    float ambientGroundShade = 1;
    bool fog = true;
    Color fogColor{0.62f, 0.72f, 0.82f, 1};
    FogMode fogMode = FogMode::ExponentialSquared;
    float fogDensity = 0.015f;
    float fogStartDistance = 20;
    float fogEndDistance = 120;
    SkyKind sky = SkyKind::None;  // the sky cameras clearing to "Skybox" show

    void Reflect(Fields& f) override;
    void Awake() override;
};

}  // namespace qm
