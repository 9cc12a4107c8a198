#include "platform/render/ShadowMap.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <set>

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

// A depth texture the size of the map and its framebuffer.
void ShadowMap::Make(Target& t) const {
    glGenFramebuffers(1, &t.fbo);
    glGenTextures(1, &t.depth);
    glBindTexture(GL_TEXTURE_2D, t.depth);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, kShadowMapSize, kShadowMapSize, 0,
                 GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, t.depth, 0);
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        Log::Error("the shadow map's framebuffer is not complete");
}

void ShadowMap::Ensure(LightShadows kind) {
    if (!map_.fbo) {
        drawn_.clear();
        Make(map_);
        Make(still_);
        stillDrawn_.clear();
        filter_ = GL_NEAREST;
        glBindTexture(GL_TEXTURE_2D, map_.depth);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
        // Beyond the map's edge everything is lit.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_BORDER);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_BORDER);
        const float border[4] = {1, 1, 1, 1};
        glTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_BORDER_COLOR, border);
    }
    // Soft: the four nearest texels compared and blended.
    const GLenum filter = kind == LightShadows::Soft && RenderSettings::softShadows ? GL_LINEAR : GL_NEAREST;
    if (filter != filter_) {
        filter_ = filter;
        glBindTexture(GL_TEXTURE_2D, map_.depth);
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
    stillNext_.clear();
    stillCasters_.clear();
    moving_.clear();
    auto note = [](std::vector<uint8_t>& into, const void* p, size_t n) {
        const size_t at = into.size();
        into.resize(at + n);
        if (n) std::memcpy(into.data() + at, p, n);
    };
    note(next_, viewProj.m, sizeof viewProj.m);
    note(stillNext_, viewProj.m, sizeof viewProj.m);
    for (auto& [key, b] : batches.batches) {
        if (b.all.empty()) continue;
        batches.Cull(b, v);
        if (b.Empty()) continue;
        batchBytes_.clear();
        const Mesh* mesh = b.mesh;
        note(batchBytes_, &mesh, sizeof mesh);
        note(batchBytes_, &mesh->glVao, sizeof mesh->glVao);
        for (const std::vector<MeshInstance>& list : b.view) {
            const size_t n = list.size();
            note(batchBytes_, &n, sizeof n);
            note(batchBytes_, list.data(), n * sizeof(MeshInstance));
        }
        note(next_, batchBytes_.data(), batchBytes_.size());
        std::vector<uint8_t>& last = lastFrame_[&b];
        if (last == batchBytes_) {
            stillCasters_.push_back(&b);
            note(stillNext_, batchBytes_.data(), batchBytes_.size());
        } else {
            moving_.push_back(&b);
            last.swap(batchBytes_);
        }
    }
    ForgetGoneBatches(batches);
    if (next_ == drawn_) return;
    // While the square moves with the camera, or everything moves or nothing, the map is drawn whole.
    const bool squareMoved =
        drawn_.size() < sizeof viewProj.m || std::memcmp(drawn_.data(), viewProj.m, sizeof viewProj.m) != 0;
    drawn_.swap(next_);
    if (squareMoved || moving_.empty() || stillCasters_.empty()) {
        stillCasters_.insert(stillCasters_.end(), moving_.begin(), moving_.end());
        DrawCasters(map_, viewProj, stillCasters_, true, batches, counts);
        return;
    }
    if (stillNext_ != stillDrawn_) {
        stillDrawn_.swap(stillNext_);
        DrawCasters(still_, viewProj, stillCasters_, true, batches, counts);
    }
    CopyStill();
    DrawCasters(map_, viewProj, moving_, false, batches, counts);
}

// A level's batches go with it; the bytes kept for them go too (rare: only when some went).
void ShadowMap::ForgetGoneBatches(const MeshBatches& batches) {
    if (lastFrame_.size() <= batches.batches.size()) return;
    std::set<const MeshBatch*> live;
    for (const auto& [key, b] : batches.batches) live.insert(&b);
    std::erase_if(lastFrame_, [&live](const auto& kept) { return live.count(kept.first) == 0; });
}

// The still casters' depth as the start of the map (the same depth as drawing them again).
void ShadowMap::CopyStill() {
    static const bool copyImage = epoxy_gl_version() >= 43 || epoxy_has_gl_extension("GL_ARB_copy_image");
    if (copyImage) {
        glCopyImageSubData(still_.depth, GL_TEXTURE_2D, 0, 0, 0, 0, map_.depth, GL_TEXTURE_2D, 0, 0, 0, 0,
                           kShadowMapSize, kShadowMapSize, 1);
        return;
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, still_.fbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, map_.fbo);
    glBlitFramebuffer(0, 0, kShadowMapSize, kShadowMapSize, 0, 0, kShadowMapSize, kShadowMapSize,
                      GL_DEPTH_BUFFER_BIT, GL_NEAREST);
}

void ShadowMap::DrawCasters(const Target& into, const Matrix4x4& viewProj,
                            const std::vector<MeshBatch*>& casters, bool clear, MeshBatches& batches,
                            DrawCounts& counts) {
    glBindFramebuffer(GL_FRAMEBUFFER, into.fbo);
    glViewport(0, 0, kShadowMapSize, kShadowMapSize);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    if (clear) glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 3);
    glUseProgram(program_);
    glUniformMatrix4fv(viewProj_, 1, GL_FALSE, viewProj.m);
    // Solid casters give the map their far sides: a face lit by the sun is then compared with
    // the back of its own object, not with itself, and a caster a few centimetres before a face
    // (a padlock on the gate, a post before the fence) does not cut it into teeth.
    glCullFace(GL_FRONT);
    for (MeshBatch* b : casters) batches.DrawCulled(*b, counts);
    glCullFace(GL_BACK);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDisable(GL_CULL_FACE);
}

}  // namespace qm
