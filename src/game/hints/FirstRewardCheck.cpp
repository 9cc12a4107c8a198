/*
 * Passes the player's entry into the volume on to the level's hint controller, which decides
 * whether the free offer still stands, so the volume keeps no state.
 */
#include "game/hints/FirstRewardCheck.h"

#include "game/foundation/ConstNames.h"
#include "game/hints/AdHintsController.h"
#include "game/player/PlayerController.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"

namespace qm {

REGISTER_COMPONENT(FirstRewardCheck);

void FirstRewardCheck::OnTriggerEnter(Collider& other) {
    const SceneObject* o = other.gameObject();
    // The tag alone is not enough: the colliding object must carry the PlayerController itself.
    if (!o || !o->CompareTag(ConstNames::PLAYER_TAG) || !o->GetComponent<PlayerController>()) return;
    if (AdHintsController* hints = AdHintsController::Instance.Get()) hints->ShowFirstRewardHint();
}

}  // namespace qm
