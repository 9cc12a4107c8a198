#pragma once
// The sky as a view's background, for a camera that clears to a sky material: the gradient,
// then the sun's disc and, on a starry sky, the stars.
#include <cstdint>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/RenderFrame.h"

namespace qm {

class SkyPass {
public:
    void Init();
    // Whether the camera shows the sky (it clears to a sky material).
    static bool Shows(const Camera* cam);
    // The colour below the horizon, which the view clears to before the sky draws above it.
    static Color BelowHorizon();
    void Draw(const RenderView& v, const FrameScene& scene, DrawCounts& counts);

private:
    void MakeGrid();
    void MakeStars();
    uint32_t program_ = 0, dotProgram_ = 0;
    uint32_t gridVao_ = 0, gridVbo_ = 0, gridIbo_ = 0, dotVao_ = 0, dotVbo_ = 0;
    std::vector<float> grid_;  // the grid's corners in clip space, x y pairs
    std::vector<uint32_t> cells_;
    std::vector<char> above_;
    int starCount_ = 0;
};

}  // namespace qm
