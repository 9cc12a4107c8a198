#pragma once
// The nearest point of the navigation mesh found by NavMesh::SamplePosition.
#include "platform/core/Math.h"

namespace qm {

struct NavMeshHit {
    Vector3 position;
    float distance = 0;
    bool hit = false;
};

}  // namespace qm
