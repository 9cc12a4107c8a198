#pragma once
// One per scene: the walker the navigation mesh is baked for.
#include "platform/core/Component.h"

namespace qm {

class NavMeshSettings : public Component {
    QM_COMPONENT(NavMeshSettings)
public:
    float agentRadius = 0.5f;
    float agentHeight = 2.0f;
    float agentClimb = 0.4f;
    float agentSlope = 45.0f;  // degrees
    float cellSize = 0.2f;
    float cellHeight = 0.1f;
    int tileSize = 64;  // cells
    void Reflect(Fields& f) override;
};

}  // namespace qm
