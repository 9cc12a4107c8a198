#include "game/enemies/Turrel.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Fields.h"

namespace qm {

REGISTER_COMPONENT(Turrel);

void Turrel::Reflect(Fields&) {}

}  // namespace qm
namespace qm {
void Turrel::Start() {}
void Turrel::OnTriggerStay(Collider&) {}
void Turrel::StunTurrel(float) {}
void Turrel::SetWork(bool) {}
void Turrel::Aim(Vector3) {}
}  // namespace qm
