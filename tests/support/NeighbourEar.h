#pragma once
// A neighbour who only listens: every noise that reaches his hearing, where and how loud.
#include <utility>
#include <vector>

#include "game/enemies/EnemyController.h"

namespace qm::test {

class NeighbourEar : public EnemyController {
    QM_COMPONENT(NeighbourEar)
public:
    std::vector<std::pair<Vector3, int>> heard;
    void StartWalkToNoise(Vector3 p, int level) override { heard.push_back({p, level}); }
};

}  // namespace qm::test
