#include "game/world/DoorNextLevel.h"

#include "game/foundation/ConstNames.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/EventTrace.h"
#include "platform/core/Fields.h"
#include "platform/core/Log.h"
#include "platform/storage/PlayerPrefs.h"

namespace qm {

REGISTER_COMPONENT(DoorNextLevel);

void DoorNextLevel::Reflect(Fields& f) {
    f("spawn", spawn);
    f("nextLevelName", nextLevelName);
}

void DoorNextLevel::Start() {}

Routine DoorNextLevel::PlaceAtSpawn() {
    co_await NextFrame();
}

void DoorNextLevel::OpenDoor() {
    int times = PlayerPrefs::GetInt("NextLevelDoorOpenedTimes", 0) + 1;
    PlayerPrefs::SetInt("NextLevelDoorOpenedTimes", times);
    if (times == 1) Log::Info("ChapterEndEvent");
    EventTrace::Emit("level_exit", {{"name", gameObject()->name}, {"to", nextLevelName}});
}

}  // namespace qm
