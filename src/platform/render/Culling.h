#pragma once
// Which instances a view sees: its frustum planes, against each instance's bounding sphere.
// The culling itself is MeshBatches::Cull (Culling.cpp).
#include "platform/render/RenderFrame.h"

namespace qm {

// The view's frustum planes from its view-projection (Gribb-Hartmann), normalised.
void SetPlanes(RenderView& v);

}  // namespace qm
