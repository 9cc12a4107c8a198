#include "game/world/AlienLock.h"

#include "game/foundation/WorldSound.h"
#include "game/services/Analitics.h"
#include "game/world/Doors.h"
#include "game/world/WorldHud.h"
#include "game/world/WorldPlayer.h"
#include "platform/animation/Animator.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/EventTrace.h"
#include "platform/core/Fields.h"
#include "platform/core/LevelContext.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"

namespace qm {

REGISTER_COMPONENT(AlienLock);

void AlienLock::Reflect(Fields& f) {
    f("shockerLock", shockerLock);
    f("parentDoor", parentDoor);
    f("openedPosition", openedPosition);
    f("isLock", isLock);
    f("key", key);
    f("_lockDescription", _lockDescription);
}

void AlienLock::Start() {
    if (!parentDoor) {
        Log::Warn("alien lock " + gameObject()->Path() + " holds no door: set its parentDoor");
        return;
    }
    if (isLock)
        doorLocked = parentDoor->boltLocked;
    else
        DoorLocked(parentDoor->boltLocked);
}

std::string AlienLock::NeedCardText(const std::string& keyName) {
    size_t blank = keyName.find(' ');
    std::string colour = blank == std::string::npos ? keyName : keyName.substr(blank + 1);
    return "You need " + colour + " card";
}

void AlienLock::DoorLocked(bool value) {
    Doors* door = parentDoor.Get();
    if (isLock) {
        SceneObject* held = WorldPlayer::InHands(Context());
        const std::string want = key ? key->name : std::string();
        const bool right = held && key && (held->name == want || held->name == want + "(Clone)");
        if (!right) {
            WorldHud::PopupText(NeedCardText(want));
            return;
        }
        doorLocked = value;
        if (door) {
            door->boltLocked = value;
            door->locked = value;
        }
        WorldSound::Play(*gameObject(), Clips::AlienLock);
    } else {
        doorLocked = value;
        if (door) door->boltLocked = value;
    }
    if (doorLocked) return;
    EventTrace::Emit("unlock", {{"name", gameObject()->name},
                                {"device", isLock ? "card_reader" : "alien_lock"},
                                {"door", door ? TraceValue(door->gameObject()->name) : TraceValue()}});
    if (door && door->isDoor) door->DisableNavMeshObstacle();
}

void AlienLock::OpenDoorShocker() {
    if (!shockerLock) return;
    if (auto* anim = gameObject()->GetComponentInChildren<Animator>()) anim->SetBool("Blinked", false);
    if (parentDoor) parentDoor->OpenDoorByShocker();
    Analitics::OpenLockEvent(_lockDescription);
}

}  // namespace qm
