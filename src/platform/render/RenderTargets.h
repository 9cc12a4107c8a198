#pragma once
// Pictures drawn off the screen: a colour texture with its depth buffer, sized on demand.
#include <cstdint>

namespace qm {

struct RenderTarget {
    uint32_t fbo = 0, color = 0, depth = 0;
    int w = 0, h = 0;
    uint64_t frame = 0;  // the last frame drawn into
};

// Makes `t` (or resizes it to) `w` x `h` pixels; it is left bound as the framebuffer when it
// changed. A size that is not positive is a caller's mistake.
void EnsureTarget(RenderTarget& t, int w, int h);

}  // namespace qm
