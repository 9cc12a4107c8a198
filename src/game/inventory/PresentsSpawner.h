#pragma once
// The present on the player's porch: a blaster and a battery, made at the level's start
// on their two places. They are ordinary pickups, marked as the present.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace qm {

class SceneObject;

class PresentsSpawner : public Component {
    QM_COMPONENT(PresentsSpawner)
public:
    std::string _blaster = "InventoryItems/Blaster";
    std::string _battery = "InventoryItems/Battery";
    Ref<SceneObject> _blasterSpawnPos;
    Ref<SceneObject> _batterySpawnPos;

    void Reflect(Fields& f) override;
    void Start() override;

private:
    SceneObject* SpawnAt(const std::string& itemTemplate, const Ref<SceneObject>& place,
                         const char* placeName);
};

}  // namespace qm
