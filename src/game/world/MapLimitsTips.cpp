#include "game/world/MapLimitsTips.h"

#include "game/foundation/ConstNames.h"
#include "game/world/WorldHud.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"

namespace qm {

REGISTER_COMPONENT(MapLimitsTips);

void MapLimitsTips::OnTriggerEnter(Collider& other) {
    SceneObject* o = other.gameObject();
    if (o && o->CompareTag(ConstNames::PLAYER_TAG)) WorldHud::Popup("MAP_LIMIT");
}

}  // namespace qm
