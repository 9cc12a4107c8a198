#include "platform/render/SceneRenderSettings.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Fields.h"

namespace qm {

REGISTER_COMPONENT(SceneRenderSettings);
QM_ENUM_NAMES(FogMode, {{"Linear", 0}, {"Exponential", 1}, {"ExponentialSquared", 2}});

void SceneRenderSettings::Reflect(Fields& f) {
    f("ambientLight", ambientLight);
    f("fog", fog);
    f("fogColor", fogColor);
    f("fogMode", fogMode);
    f("fogDensity", fogDensity);
    f("fogStartDistance", fogStartDistance);
    f("fogEndDistance", fogEndDistance);
}

void SceneRenderSettings::Awake() {
    RenderSettings::ambientLight = ambientLight;
    RenderSettings::fog = fog;
    RenderSettings::fogColor = fogColor;
    RenderSettings::fogMode = fogMode;
    RenderSettings::fogDensity = fogDensity;
    RenderSettings::fogStartDistance = fogStartDistance;
    RenderSettings::fogEndDistance = fogEndDistance;
}

}  // namespace qm
