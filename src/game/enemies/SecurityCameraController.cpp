#include "game/enemies/SecurityCameraController.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Fields.h"

namespace qm {

REGISTER_COMPONENT(SecurityCameraController);

void SecurityCameraController::Reflect(Fields&) {}

}  // namespace qm
namespace qm {
void SecurityCameraController::Start() {}
void SecurityCameraController::Update() {}
void SecurityCameraController::OnTriggerEnter(Collider&) {}
void SecurityCameraController::OnTriggerExit(Collider&) {}
}  // namespace qm
