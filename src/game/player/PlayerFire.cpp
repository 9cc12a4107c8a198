#include "game/player/PlayerFire.h"

#include "game/player/PlayerController.h"
#include "game/weapons/IWeapon.h"
#include "game/weapons/Trap.h"
#include "platform/core/SceneObject.h"

namespace qm {

void PlayerFire::Fire() {
    SceneObject* held = PlayerController::_objInHands.Get();
    if (IWeapon* weapon = held ? held->GetComponent<IWeapon>() : nullptr) weapon->Fire();
}

void PlayerFire::RechargeTrap() {
    SceneObject* held = PlayerController::_objInHands.Get();
    if (Trap* trap = held ? held->GetComponent<Trap>() : nullptr) trap->Recharge();
}

void PlayerFire::PressFireButton() {
    Fire();
    RechargeTrap();
}

}  // namespace qm
