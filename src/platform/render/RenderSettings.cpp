#include "platform/render/RenderSettings.h"

namespace qm {

Color RenderSettings::ambientLight{0.21f, 0.23f, 0.26f, 1};
float RenderSettings::ambientGroundShade = 1;
float RenderSettings::exposure = 1;
bool RenderSettings::fog = false;
Color RenderSettings::fogColor{0.5f, 0.5f, 0.5f, 1};
FogMode RenderSettings::fogMode = FogMode::ExponentialSquared;
float RenderSettings::fogDensity = 0.01f;
float RenderSettings::fogStartDistance = 0;
float RenderSettings::fogEndDistance = 300;
std::shared_ptr<Material> RenderSettings::skybox;
bool RenderSettings::softShadows = true;

void RenderSettings::Reset() {
    ambientLight = {0.21f, 0.23f, 0.26f, 1};
    ambientGroundShade = 1;
    fog = false;
    fogColor = {0.5f, 0.5f, 0.5f, 1};
    fogMode = FogMode::ExponentialSquared;
    fogDensity = 0.01f;
    fogStartDistance = 0;
    fogEndDistance = 300;
    skybox.reset();
}

std::shared_ptr<Material> RenderSettings::MakeSky(Color top, Color horizon, Color sun, float stars) {
    auto m = std::make_shared<Material>();
    m->color = horizon;  // what a plain clear shows
    m->SetColor("_SkyTint", top);
    m->SetColor("_HorizonColor", horizon);
    m->SetColor("_SunColor", sun);
    m->SetFloat("_Stars", stars);
    return m;
}

std::shared_ptr<Material> RenderSettings::DaySky() {
    static const auto sky =
        MakeSky({0.30f, 0.52f, 0.86f, 1}, {0.72f, 0.82f, 0.90f, 1}, {1, 0.95f, 0.80f, 1}, 0);
    return sky;
}

std::shared_ptr<Material> RenderSettings::NightSky() {
    static const auto sky =
        MakeSky({0.01f, 0.015f, 0.04f, 1}, {0.06f, 0.08f, 0.14f, 1}, {0.75f, 0.78f, 0.85f, 1}, 1);
    return sky;
}

}  // namespace qm
