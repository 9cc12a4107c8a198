#pragma once
// The frame's scene gathered once for every camera: each drawn mesh instance into its batch,
// the particles and 3D text, the sun and the lamps.
#include "platform/render/RenderFrame.h"

namespace qm {

class Engine;
class MeshBatches;

void GatherScene(Engine* engine, MeshBatches& batches, FrameScene& scene);

}  // namespace qm
