#pragma once
// The interface over everything: the Overlay's draw list, its pictures from the atlas (a run of
// batches in the atlas is one draw call), from their own textures or from the pictures that
// cameras drew.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/graphics/UIDrawList.h"
#include "platform/render/InterfaceAtlas.h"
#include "platform/render/RenderFrame.h"
#include "platform/render/RenderTargets.h"

namespace qm {

class FlatDrawing;
class Overlay;
class TextureCache;

class InterfaceDrawing {
public:
    // Into the bound framebuffer, `sw` x `sh` pixels; `targets` are the cameras' pictures by name.
    void Draw(const Overlay& overlay, int sw, int sh, uint64_t frame, FlatDrawing& flat,
              TextureCache& textures, const std::unordered_map<std::string, RenderTarget>& targets,
              DrawCounts& counts);

private:
    enum class Source { Atlas, OwnTexture, CameraPicture };
    UIDrawList list_;
    InterfaceAtlas atlas_;
    std::vector<Source> sources_;
};

}  // namespace qm
