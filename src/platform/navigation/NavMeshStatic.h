#pragma once
// Marks an object and everything below it as walkable level geometry: its solid
// colliders without a Rigidbody go into the navigation mesh bake. Doors and other
// moving parts stay unmarked; a bolted door blocks through a NavMeshObstacle.
#include "platform/core/Component.h"

namespace qm {

class NavMeshStatic : public Component {
    QM_COMPONENT(NavMeshStatic)
};

}  // namespace qm
