#include "platform/render/RenderSettings.h"

namespace qm {

Color RenderSettings::ambientLight{0.21f, 0.23f, 0.26f, 1};
bool RenderSettings::fog = false;
Color RenderSettings::fogColor{0.5f, 0.5f, 0.5f, 1};
FogMode RenderSettings::fogMode = FogMode::ExponentialSquared;
float RenderSettings::fogDensity = 0.01f;
float RenderSettings::fogStartDistance = 0;
float RenderSettings::fogEndDistance = 300;
std::shared_ptr<Material> RenderSettings::skybox;

void RenderSettings::Reset() {
    ambientLight = {0.21f, 0.23f, 0.26f, 1};
    fog = false;
    fogColor = {0.5f, 0.5f, 0.5f, 1};
    fogMode = FogMode::ExponentialSquared;
    fogDensity = 0.01f;
    fogStartDistance = 0;
    fogEndDistance = 300;
    skybox.reset();
}

}  // namespace qm
