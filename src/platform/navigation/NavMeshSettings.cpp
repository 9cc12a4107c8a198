#include "platform/navigation/NavMeshSettings.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Fields.h"

namespace qm {

REGISTER_COMPONENT(NavMeshSettings);

void NavMeshSettings::Reflect(Fields& f) {
    f("agentRadius", agentRadius);
    f("agentHeight", agentHeight);
    f("agentClimb", agentClimb);
    f("agentSlope", agentSlope);
    f("cellSize", cellSize);
    f("cellHeight", cellHeight);
    f("tileSize", tileSize);
}

}  // namespace qm
