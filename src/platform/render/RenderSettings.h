#pragma once
// Scene-wide look: ambient colour, fog and the sky. A camera that clears to the sky shows the
// sky material (a gradient from the horizon up, the sun's disc, stars at night); without one
// it shows the material's plain colour, or its own background colour.
#include <memory>

#include "platform/core/Math.h"
#include "platform/render/Material.h"

namespace qm {

enum class FogMode { Linear, Exponential, ExponentialSquared };

class RenderSettings {
public:
    static Color ambientLight;
    // How much of the ambient light reaches faces turned to the ground, against those turned
    // to the sky (1: the same on every face).
    static float ambientGroundShade;
    // How bright the picture is: the sun, ambient, lamps, fog and sky are scaled by it (the
    // player's brightness setting); 1 leaves them as the scene set them.
    static float exposure;
    static bool fog;
    static Color fogColor;
    static FogMode fogMode;
    static float fogDensity;
    static float fogStartDistance;
    static float fogEndDistance;
    static std::shared_ptr<Material> skybox;
    // Whether a light with soft shadows gets them (four texels compared and blended) or hard
    // ones (one texel): the graphics quality's choice, kept across scenes (Reset leaves it).
    static bool softShadows;
    static void Reset();

    // A sky material: `top` overhead, `horizon` at eye level, the sun's (or moon's) disc in
    // `sun`, `stars` from 0 (none) to 1 (a clear night).
    static std::shared_ptr<Material> MakeSky(Color top, Color horizon, Color sun, float stars);
    // The two skies of the levels: a clear day, a starry night with a pale moon.
    static std::shared_ptr<Material> DaySky();
    static std::shared_ptr<Material> NightSky();
};

}  // namespace qm
