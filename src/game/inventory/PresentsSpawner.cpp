/*
 * Places two inventory items when the component starts, each made from a template at a place taken
 * from the reflected fields. SpawnAt makes and checks both, and returns null after logging a
 * failure, so that one missing present does not hold back the other.
 */
#include "game/inventory/PresentsSpawner.h"

#include "game/inventory/InventoryItem.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/EventTrace.h"
#include "platform/core/Fields.h"
#include "platform/core/Log.h"
#include "platform/core/Node.h"
#include "platform/core/SceneObject.h"
#include "platform/io/SceneFile.h"

namespace qm {

REGISTER_COMPONENT(PresentsSpawner);

void PresentsSpawner::Reflect(Fields& f) {
    f("_blaster", _blaster);
    f("_battery", _battery);
    f("_blasterSpawnPos", _blasterSpawnPos);
    f("_batterySpawnPos", _batterySpawnPos);
}

void PresentsSpawner::Start() {
    if (SceneObject* blaster = SpawnAt(_blaster, _blasterSpawnPos, "_blasterSpawnPos")) {
        // Laid on its side; the turn about the vertical follows the place's height, as
        // the level was built with.
        blaster->node.Rotate({0, blaster->node.Position().y, 90});
    }
    SpawnAt(_battery, _batterySpawnPos, "_batterySpawnPos");
}

SceneObject* PresentsSpawner::SpawnAt(const std::string& itemTemplate, const Ref<SceneObject>& place,
                                      const char* placeName) {
    // Checked before anything is made, so there is no object to clean up on this path.
    if (!place) {
        Log::Error("PresentsSpawner '" + gameObject()->name + "': no " + placeName + "; \"" + itemTemplate +
                   "\" is not placed");
        return nullptr;
    }
    SceneObject* obj = InstantiateResource(itemTemplate, place.Get());
    InventoryItem* item = obj ? obj->GetComponent<InventoryItem>() : nullptr;
    if (!item) {
        Log::Error("PresentsSpawner: \"" + itemTemplate + "\" is not an inventory item template");
        // A template may load and still lack the item component; its object is removed so that it
        // does not stay in the scene.
        if (obj) gameObject()->GetEngine().Destroy(obj);
        return nullptr;
    }
    // Renamed before the event below, which reports the new name.
    obj->name = InventoryItem::StripClone(obj->name);
    item->isPresent(true);
    EventTrace::Emit(
        "spawned",
        {{"object", obj->name}, {"spawner", gameObject()->name}, {"position", obj->node.Position()}});
    return obj;
}

}  // namespace qm
