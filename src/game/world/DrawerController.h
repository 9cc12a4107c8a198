#pragma once
// A drawer: slides between its closed and open local positions at 1 unit per second. It
// never raises the door events and no key opens it: a locked drawer stays shut.
#include "game/world/Doors.h"

namespace qm {

class DrawerController : public Doors {
    QM_COMPONENT(DrawerController)
public:
    static constexpr float kSpeed = 1;
    static constexpr float kArrive = 0.01f;

    DrawerController() { openAngle = 90; }

    Ref<Node> transformDrawer;
    Vector3 startPos;
    Vector3 openedPos;

    void Reflect(Fields& f) override;
    void Awake() override;
    void OpenDoor(bool enemy) override;
    void CloseDoor(bool enemy) override;

private:
    Routine Slide(Vector3 target, bool opening);
};

}  // namespace qm
