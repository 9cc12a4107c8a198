#pragma once
// The first wing of a two-winged gate: the other wing swings with it, to the gate sound.
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"

namespace qm {

class Doors;

class SecondGateController : public Component {
    QM_COMPONENT(SecondGateController)
public:
    Ref<Doors> _door;
    Ref<Doors> _secondDoor;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void OpenSeconDoor();
    void CloseSecondDoor();

private:
    Subscription open_, close_;
};

}  // namespace qm
