#pragma once
// Scene-wide look: ambient colour, fog and the sky (a sky material's colour shows
// behind cameras that clear to the sky).
#include <memory>

#include "platform/core/Math.h"
#include "platform/render/Material.h"

namespace qm {

enum class FogMode { Linear, Exponential, ExponentialSquared };

class RenderSettings {
public:
    static Color ambientLight;
    static bool fog;
    static Color fogColor;
    static FogMode fogMode;
    static float fogDensity;
    static float fogStartDistance;
    static float fogEndDistance;
    static std::shared_ptr<Material> skybox;
    static void Reset();
};

}  // namespace qm
