#pragma once
// The programs that draw solid meshes: one per combination of features (MeshFeature) and number
// of lamps, each made when first asked for and given a view's uniforms once per view.
#include <cstdint>
#include <string>

#include "platform/render/RenderFrame.h"

namespace qm {

// A mesh program and where its uniforms live.
struct MeshProgram {
    uint32_t id = 0;
    int32_t viewProj = -1, outline = -1, outlineColor = -1, lightDir = -1, lightColor = -1, ambient = -1,
            groundAmbient = -1, fog = -1, fogColor = -1, camPos = -1, tex = -1, shadowMatrix = -1,
            shadowBias = -1, shadowMap = -1, pointPos = -1, pointColor = -1;
    uint64_t view = 0;     // the view its per-view uniforms were last set for
    uint64_t lampSet = 0;  // the view and lamp mask its lamp uniforms were last set for
};

class MeshPrograms {
public:
    // Reads the mesh shaders' files; the programs are compiled later, as they are needed.
    void Init();
    // The program for these features lit by the view's lamps in `lampMask`, in use and set up
    // for the view.
    MeshProgram& Use(const RenderView& v, int features, uint16_t lampMask);

private:
    void Make(MeshProgram& mp, int features, int lamps) const;
    std::string vertex_, fragment_;
    MeshProgram programs_[kMaxLamps + 1][kFeatureCombinations];
};

}  // namespace qm
