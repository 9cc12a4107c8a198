#include "game/enemies/TurrelBtn.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Fields.h"

namespace qm {

REGISTER_COMPONENT(TurrelBtn);

void TurrelBtn::Reflect(Fields&) {}

}  // namespace qm
namespace qm {
void TurrelBtn::Start() {}
void TurrelBtn::TurnOnTurrel() {}
}  // namespace qm
