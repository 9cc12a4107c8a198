#pragma once
// The sun's shadow map: depth from the sun over a square around the main camera, drawn once a
// frame and kept from the frame before while the sun's view and every caster are the same.
#include <cstdint>
#include <vector>

#include "platform/render/RenderFrame.h"

namespace qm {

class MeshBatches;

class ShadowMap {
public:
    void Init();
    // Draws the map for the main camera when it is among `cameras` and the sun casts shadows,
    // filling in the scene's shadow matrix and bias (scene.shadowed tells whether it did).
    void Draw(const std::vector<Camera*>& cameras, FrameScene& scene, MeshBatches& batches,
              DrawCounts& counts);
    uint32_t DepthTexture() const { return depth_; }
    // Makes the map's texture (and sets its filter) for a sun casting `kind` shadows.
    void Ensure(LightShadows kind);
    // The map's texture filter (GL_NEAREST or GL_LINEAR); 0 before it is made.
    uint32_t Filter() const { return filter_; }

private:
    uint32_t program_ = 0;
    int32_t viewProj_ = -1;
    uint32_t fbo_ = 0, depth_ = 0;
    uint32_t filter_ = 0;
    // What the map was last drawn from, byte for byte: the sun's view and each caster drawn.
    std::vector<uint8_t> drawn_, next_;
};

}  // namespace qm
