/*
 * Hides a scene object at the start, then has a routine show it after a random wait and report the
 * spawn to the event trace.
 */
#include "game/inventory/SpawnerWithDelay.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/EventTrace.h"
#include "platform/core/Fields.h"
#include "platform/core/Log.h"
#include "platform/core/Node.h"
#include "platform/core/Random.h"
#include "platform/core/Routine.h"
#include "platform/core/SceneObject.h"

namespace qm {

REGISTER_COMPONENT(SpawnerWithDelay);

void SpawnerWithDelay::Reflect(Fields& f) {
    f("spawnObject", spawnObject);
}

void SpawnerWithDelay::Start() {
    if (!spawnObject) {
        Log::Error("SpawnerWithDelay '" + gameObject()->name + "': no spawnObject; nothing appears");
        return;
    }
    // Kept in a field, so Delay() tells the same wait that the routine uses.
    delay_ = Random::Range(kMinDelay, kMaxDelay);
    if (spawnObject->ActiveSelf()) spawnObject->SetActive(false);
    StartRoutine(ShowAfterDelay());
}

Routine SpawnerWithDelay::ShowAfterDelay() {
    co_await WaitSeconds(delay_);
    // Tested again because the reference may have gone null during the wait.
    if (!spawnObject) co_return;
    spawnObject->SetActive(true);
    EventTrace::Emit("spawned", {{"object", spawnObject->name},
                                 {"spawner", gameObject()->name},
                                 {"position", spawnObject->node.Position()}});
}

}  // namespace qm
