#pragma once
// A card reader (the right card in the hand opens its door) or an alien lock that a shocker
// shot opens.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace qm {

class Doors;

class AlienLock : public Component {
    QM_COMPONENT(AlienLock)
public:
    bool shockerLock = false;
    Ref<Doors> parentDoor;
    Vector3 openedPosition;  // not used
    bool isLock = false;
    Ref<SceneObject> key;
    bool doorLocked = false;
    std::string _lockDescription;

    void Reflect(Fields& f) override;
    void Start() override;

    bool DoorLocked() const { return doorLocked; }
    void DoorLocked(bool value);
    void OpenDoorShocker();

    // "You need Green card" for a key named "Card Green".
    static std::string NeedCardText(const std::string& keyName);
};

}  // namespace qm
