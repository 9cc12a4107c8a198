#include "game/world/DoorVertical.h"

#include "game/foundation/WorldSound.h"
#include "game/world/WorldHud.h"
#include "game/world/WorldInventory.h"
#include "game/world/WorldPlayer.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/EventTrace.h"
#include "platform/core/Fields.h"
#include "platform/core/LevelContext.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"

namespace qm {

REGISTER_COMPONENT(DoorVertical);

void DoorVertical::Reflect(Fields& f) {
    f("valve", valve);
    f("instaledValve", instaledValve);
    f("valveInstaled", valveInstaled);
    f("verticaleValue", verticaleValue);
    f("opened", opened);
    f("doorTransform", doorTransform);
    f("water", water);
}

void DoorVertical::Awake() {
    _transform = &node();
    if (instaledValve) instaledValve->SetActive(valveInstaled);
}

void DoorVertical::InstaleValve() {
    if (valveInstaled) return;
    SceneObject* held = WorldPlayer::InHands(Context());
    if (!valve || held != valve.Get()) {
        WorldHud::Popup("NEED_VALVE");
        return;
    }
    if (instaledValve) {
        instaledValve->SetActive(true);
        // The inventory takes the valve out of its slot; without one it is only hidden.
        if (WorldInventory* inventory = Context().GetOrNull<WorldInventory>())
            inventory->HandOverValve(*held, instaledValve->node);
        else
            held->SetActive(false);
    }
    valveInstaled = true;
    EventTrace::Emit("valve", {{"name", gameObject()->name}, {"installed", true}});
}

void DoorVertical::UnInstaleValve() {
    valveInstaled = false;
    EventTrace::Emit("valve", {{"name", gameObject()->name}, {"installed", false}});
}

void DoorVertical::UseValve() {
    if (procces) return;
    if (!valveInstaled) {
        WorldHud::Popup("NEED_VALVE");
        return;
    }
    if (opened)
        CloseDoor();
    else
        OpenDoor();
    WorldSound::Play(*gameObject(), water ? Clips::OpenWater : Clips::OpenPipeGate);
}

void DoorVertical::OpenDoor() {
    if (opened || !valveInstaled) return;
    StopRoutine(closeDoorCor);
    openDoorCor = StartRoutine(Move(true));
}

void DoorVertical::CloseDoor() {
    if (!opened || !valveInstaled) return;
    StopRoutine(openDoorCor);
    closeDoorCor = StartRoutine(Move(false));
}

Routine DoorVertical::Move(bool up) {
    Node& gate = doorTransform ? *doorTransform : node();
    EventTrace::Emit("door_move",
                     {{"name", gameObject()->name}, {"kind", "valve_gate"}, {"open", up}, {"by", "player"}});
    const float sign = up ? 1.0f : -1.0f;
    const float target = gate.Position().y + sign * verticaleValue;
    procces = true;
    while (up ? gate.Position().y < target : gate.Position().y > target) {
        procces = true;
        gate.SetPosition(gate.Position() + Vector3(0, sign * kSpeed * Time::deltaTime, 0));
        if (instaledValve) instaledValve->node.Rotate({0, 0, sign * kValveTurn * Time::deltaTime});
        co_await NextFrame();
    }
    opened = up;
    procces = false;
}

}  // namespace qm
