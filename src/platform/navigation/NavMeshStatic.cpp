#include "platform/navigation/NavMeshStatic.h"

#include "platform/core/ComponentRegistry.h"

namespace qm {

REGISTER_COMPONENT(NavMeshStatic);

}  // namespace qm
