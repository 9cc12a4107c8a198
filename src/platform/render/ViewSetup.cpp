#include "platform/render/ViewSetup.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstring>

#include "platform/core/Assert.h"
#include "platform/core/Node.h"
#include "platform/render/Camera.h"
#include "platform/render/Culling.h"
#include "platform/render/Lamps.h"
#include "platform/render/Material.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/SkyPass.h"

namespace qm {
namespace {

void Clear(const Camera* cam, bool clearAll) {
    Color clear = cam->backgroundColor;
    if (cam->clearFlags == CameraClearFlags::Skybox && RenderSettings::skybox)
        clear = RenderSettings::skybox->color;
    if (SkyPass::Shows(cam)) {
        // Below the horizon the sky is one colour; above it the sky draws over this.
        const Color below = SkyPass::BelowHorizon();
        glClearColor(below.r, below.g, below.b, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else if (cam->clearFlags != CameraClearFlags::Depth || clearAll) {
        glClearColor(clear.r, clear.g, clear.b, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else {
        glClear(GL_DEPTH_BUFFER_BIT);
    }
}

// Fog factor f = clamp(x + y d, 0, 1) * exp(-(z d + w d^2)) at distance d.
void SetFog(float fog[4]) {
    fog[0] = 1, fog[1] = fog[2] = fog[3] = 0;
    if (!RenderSettings::fog) return;
    const float density = RenderSettings::fogDensity;
    switch (RenderSettings::fogMode) {
        case FogMode::Linear: {
            const float span =
                std::max(RenderSettings::fogEndDistance - RenderSettings::fogStartDistance, 0.001f);
            fog[0] = RenderSettings::fogEndDistance / span;
            fog[1] = -1 / span;
            break;
        }
        case FogMode::Exponential:
            fog[2] = density;
            break;
        default:
            fog[3] = density * density;
            break;
    }
}

void Set3(float* out, float r, float g, float b) {
    out[0] = r, out[1] = g, out[2] = b;
}

}  // namespace

RenderView BeginView(Camera* cam, int vh, bool clearAll, const FrameScene& scene, uint32_t shadowDepth,
                     uint64_t stamp) {
    QM_ASSERT(cam, "a view is a camera's: pass the camera being drawn");
    RenderView v;
    v.cam = cam;
    v.mask = static_cast<uint32_t>(cam->cullingMask);
    v.masked = v.mask != ~0u;
    Clear(cam, clearAll);
    const Matrix4x4 view = cam->ViewMatrix();
    v.viewProj = cam->ProjectionMatrix() * view;
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    v.camPos = cam->node().Position();
    const Color amb = RenderSettings::ambientLight, fc = RenderSettings::fogColor;
    const Color lc = scene.lightColor;
    const float li = scene.lightIntensity;
    const float g = RenderSettings::ambientGroundShade;
    // The shadow map is the main camera's: other views (the map, a picture in a picture) go without.
    const bool shadowed = scene.shadowed && cam == Camera::Main();
    v.stamp = stamp;
    Set3(v.lightDir, scene.lightDir.x, scene.lightDir.y, scene.lightDir.z);
    const float e = RenderSettings::exposure;
    Set3(v.lightColor, lc.r * li * e, lc.g * li * e, lc.b * li * e);
    Set3(v.ambient, amb.r * e, amb.g * e, amb.b * e);
    Set3(v.groundAmbient, amb.r * g * e, amb.g * g * e, amb.b * g * e);
    Set3(v.fogColor, fc.r * e, fc.g * e, fc.b * e);
    SetFog(v.fog);
    std::memcpy(v.shadowBias, scene.shadowBias, sizeof v.shadowBias);
    if (RenderSettings::fog) v.features |= kFogged;  // a clear day's program skips the fog's sums
    if (shadowed) {
        v.features |= kShadowed;
        v.shadowMatrix = scene.shadowMatrix;
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, shadowDepth);
    }
    glActiveTexture(GL_TEXTURE0);

    SetPlanes(v);
    if (!cam->HasTarget()) SelectViewLamps(v, scene);
    // How many pixels a unit at unit distance covers, for the coarse meshes.
    v.pixelsPerUnit = cam->ProjectionMatrix().At(1, 1) * static_cast<float>(vh) / 2;
    return v;
}

}  // namespace qm
