#include "game/foundation/Chargeable.h"

#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/io/SceneFile.h"

namespace qm {

namespace {

SceneObject* ArmCopy(SceneObject* copy, std::string_view from) {
    if (!copy) return nullptr;  // the loader said why
    Chargeable* trap = Chargeable::Of(copy);
    if (!trap) {
        Log::Error("Chargeable: \"" + std::string(from) +
                   "\" carries no Trap; give the template a Trap component");
        copy->GetEngine().Destroy(copy);
        return nullptr;
    }
    trap->ArmForEnemy();
    return copy;
}

}  // namespace

Chargeable* Chargeable::Of(const SceneObject* obj) {
    return obj ? obj->GetComponent<Chargeable>() : nullptr;
}

SceneObject* Chargeable::SpawnEnemyTrap(std::string_view resourcePath, Vector3 position,
                                        Quaternion rotation) {
    return ArmCopy(InstantiateResource(resourcePath, position, rotation), resourcePath);
}

SceneObject* Chargeable::SpawnEnemyTrap(SceneObject& original, Vector3 position, Quaternion rotation) {
    return ArmCopy(Instantiate(original, position, rotation), original.name);
}

}  // namespace qm
