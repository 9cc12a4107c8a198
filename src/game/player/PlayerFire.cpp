// The player's fire button and what traps and projectiles do to him.
#include "game/player/PlayerController.h"
#include "game/weapons/IWeapon.h"
#include "game/weapons/Trap.h"
#include "platform/core/SceneObject.h"

namespace qm {

void PlayerController::Fire() {
    SceneObject* held = _objInHands.Get();
    if (IWeapon* weapon = held ? held->GetComponent<IWeapon>() : nullptr) weapon->Fire();
}

void PlayerController::RechargeTrap() {
    SceneObject* held = _objInHands.Get();
    if (Trap* trap = held ? held->GetComponent<Trap>() : nullptr) trap->Recharge();
}

void PlayerController::PressFireButton() {
    Fire();
    RechargeTrap();
}

void PlayerController::FreezeFor(float seconds) {
    Freez(seconds);
}

void PlayerController::ShockFor(float seconds) {
    ShockPlayer(seconds);
}

}  // namespace qm
