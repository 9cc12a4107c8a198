#pragma once
// A door, gate or drawer. Doors swing about their vertical axis by `openAngle` degrees (the
// sign picks the way, the size is also the speed in degrees per second); the player opens
// and closes them through the HUD, the neighbour by walking through their trigger volume.
// A locked door needs `key` in the player's hand; a bolted one is held by a bolt, padlock
// or card reader elsewhere, and while bolted a door (`isDoor`) carves the navigation mesh.
#include "game/foundation/Enums.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace qm {

class DoorNextLevel;
class NavMeshObstacle;
class QuestTrigger;

class Doors : public Component {
    QM_COMPONENT(Doors)
public:
    Event OpenDoorEvent, CloseDoorEvent, OnDoorClick;
    Ref<SceneObject> key;
    int openAngle = 90;
    bool opened = false;
    bool onProcess = false;
    bool locked = false;
    bool boltLocked = false;
    float startAngle = 0;
    bool isDoor = false;
    bool isGate = false;
    Ref<NavMeshObstacle> Obstacle;
    Quaternion startDoorPos;
    Ref<Node> _transform;
    RoutineHandle openDoorCor, closeDoorCor;
    Ref<QuestTrigger> trigger;
    Ref<DoorNextLevel> nextLevel;

    void Reflect(Fields& f) override;
    void Awake() override;
    void Start() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

    // `enemy`: the neighbour walking through (no sound, a bolted gate lets him by).
    virtual void OpenDoor(bool enemy);
    virtual void CloseDoor(bool enemy);
    void OpenDoorByShocker();
    void AddNavMeshObstacle();
    // Switches the carving obstacle off (the door was unbolted).
    void DisableNavMeshObstacle();

    // The swings, also run by a two-winged gate's second wing, with their sound (or none).
    RoutineHandle StartOpenSwing(Clips sound);
    RoutineHandle StartCloseSwing(Clips sound);

    // The yaw of the door node about its parent's up axis, in degrees.
    float Yaw() const;

protected:
    void Report(const char* kind, bool open, bool enemy);

private:
    Routine Swing(bool open, Clips sound);
};

}  // namespace qm
