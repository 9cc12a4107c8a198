#pragma once
// The sun's shadow map: depth from the sun over a square around the main camera, drawn once a
// frame and kept from the frame before while the sun's view and every caster are the same.
// While only a few casters move (a pickup bobbing), the map starts each frame from a copy of
// the casters that kept still, and only the moving ones are drawn again.
#include <cstdint>
#include <map>
#include <vector>

#include "platform/render/RenderFrame.h"

namespace qm {

struct MeshBatch;
class MeshBatches;

class ShadowMap {
public:
    void Init();
    // Draws the map for the main camera when it is among `cameras` and the sun casts shadows,
    // filling in the scene's shadow matrix and bias (scene.shadowed tells whether it did).
    void Draw(const std::vector<Camera*>& cameras, FrameScene& scene, MeshBatches& batches,
              DrawCounts& counts);
    uint32_t DepthTexture() const { return map_.depth; }
    // Makes the map's texture (and sets its filter) for a sun casting `kind` shadows.
    void Ensure(LightShadows kind);
    // The map's texture filter (GL_NEAREST or GL_LINEAR); 0 before it is made.
    uint32_t Filter() const { return filter_; }

private:
    struct Target {
        uint32_t fbo = 0, depth = 0;
    };
    void Make(Target& t) const;
    void DrawCasters(const Target& into, const Matrix4x4& viewProj, const std::vector<MeshBatch*>& casters,
                     bool clear, MeshBatches& batches, DrawCounts& counts);
    void CopyStill();
    void ForgetGoneBatches(const MeshBatches& batches);

    uint32_t program_ = 0;
    int32_t viewProj_ = -1;
    Target map_;    // what the views read
    Target still_;  // the casters that kept still since the frame before
    uint32_t filter_ = 0;
    // What the map was last drawn from, byte for byte: the sun's view and each caster drawn;
    // the same of the still casters alone, and of each batch's casters the frame before.
    std::vector<uint8_t> drawn_, next_, stillDrawn_, stillNext_, batchBytes_;
    std::map<const MeshBatch*, std::vector<uint8_t>> lastFrame_;
    std::vector<MeshBatch*> stillCasters_, moving_;
};

}  // namespace qm
