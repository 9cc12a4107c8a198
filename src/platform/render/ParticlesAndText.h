#pragma once
// Particles and 3D text in a view: flat, blended, facing the camera (particles) or their object
// (text).
#include <vector>

#include "platform/graphics/Font.h"
#include "platform/render/RenderFrame.h"

namespace qm {

class FlatDrawing;
class TextureCache;

class ParticlesAndText {
public:
    void Draw(const RenderView& v, const FrameScene& scene, FlatDrawing& flat, TextureCache& textures,
              DrawCounts& counts);

private:
    std::vector<GlyphQuad> glyphs_;
};

}  // namespace qm
