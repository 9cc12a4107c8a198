#include "game/enemies/AlienProbe.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Fields.h"

namespace qm {

REGISTER_COMPONENT(AlienProbe);

void AlienProbe::Reflect(Fields&) {}

}  // namespace qm
namespace qm {
AlienProbe* AlienProbe::alien = nullptr;
void AlienProbe::Awake() {}
void AlienProbe::Start() {}
void AlienProbe::Update() {}
void AlienProbe::OnDestroy() {}
}  // namespace qm
