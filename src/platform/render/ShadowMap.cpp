#include "platform/render/ShadowMap.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/core/Log.h"
#include "platform/core/Node.h"
#include "platform/render/Camera.h"
#include "platform/render/Culling.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshBatches.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/ShaderProgram.h"

namespace qm {
namespace {

// Texels a side: about 4 cm a texel over the square, softened by comparing four.
constexpr int kShadowMapSize = 1024;

}  // namespace

void ShadowMap::Init() {
    program_ = LinkProgramFiles("Shadow");
    viewProj_ = glGetUniformLocation(program_, "uViewProj");
}

void ShadowMap::Ensure(LightShadows kind) {
    if (!fbo_) {
        drawn_.clear();
        glGenFramebuffers(1, &fbo_);
        glGenTextures(1, &depth_);
        glBindTexture(GL_TEXTURE_2D, depth_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, kShadowMapSize, kShadowMapSize, 0,
                     GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
        // Beyond the map's edge everything is lit.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_BORDER);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_BORDER);
        const float border[4] = {1, 1, 1, 1};
        glTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_BORDER_COLOR, border);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depth_, 0);
        glDrawBuffer(GL_NONE);
        glReadBuffer(GL_NONE);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
            Log::Error("the shadow map's framebuffer is not complete");
    }
    // Soft: the four nearest texels compared and blended.
    const GLenum filter = kind == LightShadows::Soft && RenderSettings::softShadows ? GL_LINEAR : GL_NEAREST;
    if (filter != filter_) {
        filter_ = filter;
        glBindTexture(GL_TEXTURE_2D, depth_);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, static_cast<GLint>(filter));
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, static_cast<GLint>(filter));
    }
}

// The square lies a little ahead of the camera, so the shadows in view are near its middle,
// and moves in whole texels, so shadow edges stay put while the camera moves.
void ShadowMap::Draw(const std::vector<Camera*>& cameras, FrameScene& scene, MeshBatches& batches,
                     DrawCounts& counts) {
    scene.shadowed = false;
    if (scene.shadows == LightShadows::None) return;
    Camera* cam = Camera::Main();
    if (!cam || cam->HasTarget() || std::find(cameras.begin(), cameras.end(), cam) == cameras.end()) return;
    Ensure(scene.shadows);
    const Vector3 forward = cam->node().Forward();
    const Vector3 flat = Vector3{forward.x, 0, forward.z}.Normalized();
    const Vector3 centre = cam->node().Position() + flat * (kShadowSpan * 0.3f);
    const Matrix4x4 lightView = Matrix4x4::View({0, 0, 0}, scene.lightRotation);
    const float texel = kShadowSpan / kShadowMapSize;
    Vector3 c = lightView.MultiplyPoint(centre);
    c.x = std::floor(c.x / texel) * texel;
    c.y = std::floor(c.y / texel) * texel;
    constexpr float kReach = 80;  // metres from the sun's eye to the square's middle
    constexpr float kNear = 1;
    Matrix4x4 shift;
    shift.At(0, 3) = -c.x;
    shift.At(1, 3) = -c.y;
    shift.At(2, 3) = -c.z - kReach;
    const Matrix4x4 viewProj =
        Matrix4x4::Orthographic(kShadowSpan / 2, kShadowSpan / 2, kNear, 2 * kReach) * shift * lightView;
    Matrix4x4 toTexture;  // clip space [-1, 1] into texture space [0, 1]
    for (int i = 0; i < 3; ++i) {
        toTexture.At(i, i) = 0.5f;
        toTexture.At(i, 3) = 0.5f;
    }
    scene.shadowMatrix = toTexture * viewProj;
    scene.shadowBias[0] = texel * 1.5f;
    scene.shadowBias[1] = texel / (2 * kReach - kNear);  // one texel of depth, in the map's depth range

    RenderView v;
    v.cam = cam;
    v.viewProj = viewProj;
    v.camPos = centre;
    v.mask = static_cast<uint32_t>(cam->cullingMask);
    v.masked = v.mask != ~0u;
    v.castersOnly = true;
    SetPlanes(v);
    scene.shadowed = true;
    // The map from the same sun's view over the same casters is the map already drawn.
    next_.clear();
    auto note = [this](const void* p, size_t n) {
        const size_t at = next_.size();
        next_.resize(at + n);
        if (n) std::memcpy(next_.data() + at, p, n);
    };
    note(viewProj.m, sizeof viewProj.m);
    for (auto& [key, b] : batches.batches) {
        if (b.all.empty()) continue;
        batches.Cull(b, v);
        if (b.Empty()) continue;
        const Mesh* mesh = b.mesh;
        note(&mesh, sizeof mesh);
        note(&mesh->glVao, sizeof mesh->glVao);
        for (const std::vector<MeshInstance>& list : b.view) {
            const size_t n = list.size();
            note(&n, sizeof n);
            note(list.data(), n * sizeof(MeshInstance));
        }
    }
    if (next_ == drawn_) return;
    drawn_.swap(next_);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glViewport(0, 0, kShadowMapSize, kShadowMapSize);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 3);
    glUseProgram(program_);
    glUniformMatrix4fv(viewProj_, 1, GL_FALSE, viewProj.m);
    // Solid casters give the map their far sides: a face lit by the sun is then compared with
    // the back of its own object, not with itself, and a caster a few centimetres before a face
    // (a padlock on the gate, a post before the fence) does not cut it into teeth.
    glCullFace(GL_FRONT);
    for (auto& [key, b] : batches.batches)
        if (!b.all.empty() && !b.Empty()) batches.DrawCulled(b, counts);
    glCullFace(GL_BACK);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDisable(GL_CULL_FACE);
}

}  // namespace qm
