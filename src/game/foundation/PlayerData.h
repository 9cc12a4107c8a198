#pragma once
// Where the player is, and where the neighbour last saw him; shared through static fields.
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace qm {

class PlayerData : public Component {
    QM_COMPONENT(PlayerData)
public:
    static Vector3 _playerPosition;
    static Vector3 _lastSightPosition;
};

}  // namespace qm
