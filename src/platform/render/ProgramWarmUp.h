#pragma once
// The mesh programs made and drawn once each on frames that show no world (a loading screen, a
// curtain, an advert card), one a frame, so the first frame of a level does not wait for the
// driver to compile them.
#include <cstdint>

namespace qm {

class MeshBatches;
class MeshPrograms;
class ShadowMap;
class TextureCache;

class ProgramWarmUp {
public:
    // Makes and draws the next program not made yet into the bound framebuffer, whose depth was
    // just cleared: its one instance lies on the far plane and fails the depth test, so no pixel
    // changes. False once every program is made.
    bool WarmNext(MeshPrograms& programs, MeshBatches& meshes, ShadowMap& shadowMap,
                  const TextureCache& textures, uint64_t stamp);
};

}  // namespace qm
