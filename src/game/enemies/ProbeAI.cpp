#include "game/enemies/ProbeAI.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Fields.h"

namespace qm {

REGISTER_COMPONENT(ProbeAI);

void ProbeAI::Reflect(Fields&) {}

}  // namespace qm
namespace qm {
void ProbeAI::Awake() {}
void ProbeAI::Start() {}
void ProbeAI::Update() {}
void ProbeAI::ParalizeDrone(Vector3) {}
bool ProbeAI::CanSeePlayer() const {
    return false;
}
}  // namespace qm
