#pragma once
// The start of a camera's view: its clear and what every mesh program of the view shares
// (light, ambient, fog, the shadow map, the lamps that reach into it).
#include <cstdint>

#include "platform/render/RenderFrame.h"

namespace qm {

// Clears for `cam` into the bound framebuffer, `vh` pixels high, and sets up its view;
// `clearAll` clears colour whatever the camera's clear flags (the first view of a frame into a
// framebuffer). `shadowDepth` is the shadow map's texture, bound when the view reads it.
RenderView BeginView(Camera* cam, int vh, bool clearAll, const FrameScene& scene, uint32_t shadowDepth,
                     uint64_t stamp);

}  // namespace qm
