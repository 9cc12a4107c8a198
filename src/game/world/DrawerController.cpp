#include "game/world/DrawerController.h"

#include "game/foundation/WorldSound.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Fields.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"

namespace qm {

REGISTER_COMPONENT(DrawerController);

void DrawerController::Reflect(Fields& f) {
    Doors::Reflect(f);
    f("startPos", startPos);
    f("openedPos", openedPos);
}

void DrawerController::Awake() {
    Doors::Awake();
    transformDrawer = &node();
    if (!opened) startPos = node().LocalPosition();
}

void DrawerController::OpenDoor(bool enemy) {
    if (opened || locked || onProcess) return;
    onProcess = true;
    Report("drawer", true, enemy);
    openDoorCor = StartRoutine(Slide(openedPos, true));
}

void DrawerController::CloseDoor(bool enemy) {
    if (!opened || onProcess) return;
    onProcess = true;
    Report("drawer", false, enemy);
    closeDoorCor = StartRoutine(Slide(startPos, false));
}

Routine DrawerController::Slide(Vector3 target, bool opening) {
    WorldSound::Play(*gameObject(), Clips::Drawer);
    Node& n = transformDrawer ? *transformDrawer : node();
    while ((n.LocalPosition() - target).Magnitude() > kArrive) {
        n.SetLocalPosition(Vector3::MoveTowards(n.LocalPosition(), target, kSpeed * Time::deltaTime));
        if ((n.LocalPosition() - target).Magnitude() <= kArrive) break;
        co_await NextFrame();
    }
    opened = opening;
    onProcess = false;
}

}  // namespace qm
