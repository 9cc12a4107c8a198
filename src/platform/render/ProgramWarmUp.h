#pragma once
// The programs a level draws with, drawn once each on frames that show no world (a loading
// screen, a curtain, an advert card), a step a frame, so the first frames that show the level do
// not wait for the driver. A software driver compiles a program anew for each kind of
// framebuffer, texture and blending it meets, so each step draws into the screen's picture and
// into a small picture made as the world's pictures are (dynamic resolution, the minimap), with
// the states the passes draw with.
#include <cstdint>

#include "platform/render/RenderTargets.h"

namespace qm {

class FlatDrawing;
class MeshBatches;
class MeshPrograms;
class ShadowMap;
class TextureCache;

class ProgramWarmUp {
public:
    // True while some step is left, or the shadow map's filter changed since the steps drew
    // with it (the level's sun came), which starts them over.
    bool Pending(const ShadowMap& shadowMap) const;
    // Draws the next step into `into` (`w` x `h`, bound, its colour and depth just cleared to
    // opaque black) and into the small picture: everything lies on the far plane, is a point or
    // is transparent, so no pixel changes.
    void WarmNext(MeshPrograms& programs, MeshBatches& meshes, ShadowMap& shadowMap, FlatDrawing& flat,
                  TextureCache& textures, uint64_t stamp, uint32_t into, int w, int h);
    // The small picture, made as the world's pictures are, for a whole view drawn into it once.
    RenderTarget& Picture();

    enum class Pass { SolidMesh, OutlineGlow, Particles, Text, Interface, Stretch };
    struct Step {
        Pass pass;
        int features = 0, lamps = 0;  // of a mesh program
        int texture = 0;  // of the interface: 0 white, 1 a picture, 2 a font's glyphs; of a stretch,
                          // which sides are powers of two (bit 0 the width, bit 1 the height)
    };
    static int StepCount();

private:
    void Draw(const Step& s, MeshPrograms& programs, MeshBatches& meshes, ShadowMap& shadowMap,
              FlatDrawing& flat, TextureCache& textures, uint64_t stamp);
    void DrawMesh(const Step& s, MeshPrograms& programs, MeshBatches& meshes, ShadowMap& shadowMap,
                  const TextureCache& textures, uint64_t stamp);
    void DrawFlat(const Step& s, FlatDrawing& flat, TextureCache& textures);
    int next_ = 0;
    uint32_t filter_ = 0;  // the shadow map's filter the steps drew with
    RenderTarget picture_;
    RenderTarget stretched_;       // stretched onto the screen, in each shape
    uint32_t pictureTexture_ = 0;  // set up as the interface's atlas and the cameras' pictures are
};

}  // namespace qm
