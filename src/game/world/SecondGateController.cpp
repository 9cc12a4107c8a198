#include "game/world/SecondGateController.h"

#include "game/foundation/Enums.h"
#include "game/world/Doors.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/SceneObject.h"

namespace qm {

REGISTER_COMPONENT(SecondGateController);

void SecondGateController::Awake() {
    _door = gameObject()->GetComponent<Doors>();
    SceneObject* parent = gameObject()->Parent();
    if (!parent) return;
    for (Doors* d : parent->GetComponentsInChildren<Doors>(true))
        if (d != _door.Get()) {
            _secondDoor = d;
            break;
        }
    if (_secondDoor && _door) _secondDoor->locked = _door->locked;
}

void SecondGateController::OnEnable() {
    if (!_door || !_secondDoor) return;
    open_ = _door->OpenDoorEvent.Subscribe([this] { OpenSeconDoor(); });
    close_ = _door->CloseDoorEvent.Subscribe([this] { CloseSecondDoor(); });
}

void SecondGateController::OnDisable() {
    open_.Reset();
    close_.Reset();
}

void SecondGateController::OpenSeconDoor() {
    if (!_secondDoor) return;
    _secondDoor->onProcess = true;
    _secondDoor->openDoorCor = _secondDoor->StartOpenSwing(Clips::Gate);
}

void SecondGateController::CloseSecondDoor() {
    if (!_secondDoor) return;
    _secondDoor->onProcess = true;
    _secondDoor->closeDoorCor = _secondDoor->StartCloseSwing(Clips::Gate);
}

}  // namespace qm
