#pragma once
// A planned walking path: its status and the corners to walk through.
#include <vector>

#include "platform/core/Math.h"

namespace qm {

enum class NavMeshPathStatus { PathComplete = 0, PathPartial = 1, PathInvalid = 2 };

class NavMeshPath {
public:
    NavMeshPathStatus status = NavMeshPathStatus::PathInvalid;
    std::vector<Vector3> corners;  // from the start to the end, both included
    void ClearCorners() {
        corners.clear();
        status = NavMeshPathStatus::PathInvalid;
    }
    // Sum of the legs between corners.
    float Length() const {
        float l = 0;
        for (size_t i = 1; i < corners.size(); ++i) l += Vector3::Distance(corners[i - 1], corners[i]);
        return l;
    }
};

}  // namespace qm
