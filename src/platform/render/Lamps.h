#pragma once
// The sun and the lamps of a frame: which light is the sun, which lamps shine, which of them
// reach into a view and which reach each instance in it.
#include <cstdint>

#include "platform/render/Mesh.h"
#include "platform/render/RenderFrame.h"

namespace qm {

// Below this brightness the sun casts no shadow worth a pass and lamps marked for the dark shine.
constexpr float kDarkSun = 0.35f;

// The sun (the first enabled directional light) and the lamps shining this frame, into `scene`.
void GatherLights(FrameScene& scene);
// The lamps that reach into the view (its planes set), nearest first, at most kViewLamps.
void SelectViewLamps(RenderView& v, const FrameScene& scene);
// The view's lamps whose light reaches an instance placed by `m` (of a mesh with this box and a
// bounding sphere of `radius` once scaled), the nearest to the camera first, at most kMaxLamps.
uint16_t LampsReaching(const RenderView& v, const float* m, const Mesh::Box& box, float radius);

}  // namespace qm
