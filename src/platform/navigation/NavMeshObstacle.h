#pragma once
// A box that carves a hole in the navigation mesh while enabled (a bolted door).
// The hole follows the node when it moves; changes apply within a frame.
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace qm {

class NavMeshObstacle : public Component {
    QM_COMPONENT(NavMeshObstacle)
public:
    Vector3 center;
    Vector3 size{1, 1, 1};
    bool carving = true;

    void Reflect(Fields& f) override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    friend class NavMesh;
    unsigned int ref_ = 0;
    uint64_t poseVersion_ = 0;
    Vector3 placedCenter_, placedSize_;
    bool placed_ = false;
};

}  // namespace qm
