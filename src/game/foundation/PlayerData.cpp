#include "game/foundation/PlayerData.h"

#include "platform/core/ComponentRegistry.h"

namespace qm {

Vector3 PlayerData::_playerPosition{};
Vector3 PlayerData::_lastSightPosition{};

REGISTER_COMPONENT(PlayerData);

}  // namespace qm
