#include "platform/render/SceneRenderSettings.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Fields.h"

namespace qm {

REGISTER_COMPONENT(SceneRenderSettings);
QM_ENUM_NAMES(FogMode, {{"Linear", 0}, {"Exponential", 1}, {"ExponentialSquared", 2}});
QM_ENUM_NAMES(SkyKind, {{"None", 0}, {"Day", 1}, {"Night", 2}});

void SceneRenderSettings::Reflect(Fields& f) {
    f("ambientLight", ambientLight);
    f("ambientGroundShade", ambientGroundShade);
    f("fog", fog);
    f("fogColor", fogColor);
    f("fogMode", fogMode);
    f("fogDensity", fogDensity);
    f("fogStartDistance", fogStartDistance);
    f("fogEndDistance", fogEndDistance);
    f("sky", sky);
}

void SceneRenderSettings::Awake() {
    RenderSettings::ambientLight = ambientLight;
    RenderSettings::ambientGroundShade = ambientGroundShade;
    RenderSettings::fog = fog;
    RenderSettings::fogColor = fogColor;
    RenderSettings::fogMode = fogMode;
    RenderSettings::fogDensity = fogDensity;
    RenderSettings::fogStartDistance = fogStartDistance;
    RenderSettings::fogEndDistance = fogEndDistance;
    if (sky != SkyKind::None)
        RenderSettings::skybox = sky == SkyKind::Day ? RenderSettings::DaySky() : RenderSettings::NightSky();
}

}  // namespace qm
