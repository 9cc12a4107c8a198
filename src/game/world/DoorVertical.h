#pragma once
// A valve gate: the player fits its valve (held in the hand) and turns it; the gate rises by
// `verticaleValue` at 0.5 units per second, or goes back down.
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace qm {

class DoorVertical : public Component {
    QM_COMPONENT(DoorVertical)
public:
    static constexpr float kSpeed = 0.5f;       // units per second
    static constexpr float kValveTurn = 65.0f;  // degrees per second while the gate moves

    Ref<SceneObject> valve;
    Ref<SceneObject> instaledValve;
    bool valveInstaled = false;
    float verticaleValue = 2;
    bool opened = false;
    Ref<Node> doorTransform;
    Ref<Node> _transform;
    RoutineHandle openDoorCor, closeDoorCor;
    bool procces = false;
    bool water = false;

    void Reflect(Fields& f) override;
    void Awake() override;

    void InstaleValve();
    void UnInstaleValve();
    void UseValve();
    void OpenDoor();
    void CloseDoor();

private:
    Routine Move(bool up);
};

}  // namespace qm
