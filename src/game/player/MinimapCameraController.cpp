#include "game/player/MinimapCameraController.h"

#include "game/foundation/SceneSingleton.h"
#include "game/player/PlayerController.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/Fields.h"
#include "platform/physics/Rigidbody.h"

namespace qm {

REGISTER_COMPONENT(MinimapCameraController);
REGISTER_COMPONENT(VelocityMeter);

MinimapCameraController* MinimapCameraController::Instance = nullptr;

void MinimapCameraController::Reflect(Fields& f) {
    f("yPosition", yPosition);
    f("_houseFloors", _houseFloors);
}

void MinimapCameraController::Awake() {
    SceneSingleton::Claim(Instance, *this, SecondCopy::StaysIdle);
}

void MinimapCameraController::OnDestroy() {
    SceneSingleton::Release(Instance, *this);
}

void MinimapCameraController::Start() {
    if (SceneObject* cam = gameObject()->GetEngine().Find("MiniMapCam", true)) miniMapCam = &cam->node;
    startYPosValue = yPosition;
    if (!_houseFloors.empty()) ActivateMini(static_cast<int>(_houseFloors.size()) - 1, true);
}

void MinimapCameraController::ActivateMini(int index, bool status) {
    for (size_t i = 0; i < _houseFloors.size(); ++i)
        if (_houseFloors[i]) _houseFloors[i]->SetActive(static_cast<int>(i) == index ? status : !status);
}

void MinimapCameraController::LateUpdate() {
    Node* player = PlayerController::_playerTransform.Get();
    if (!miniMapCam || !player) return;
    miniMapCam->SetPosition(player->Position() + Vector3(0, yPosition, 0));
    miniMapCam->SetRotation(Quaternion::Euler(90, player->EulerAngles().y, 0));
}

void VelocityMeter::Update() {
    if (auto* body = gameObject()->GetComponent<Rigidbody>()) _velocity = body->Velocity().Magnitude();
}

}  // namespace qm
