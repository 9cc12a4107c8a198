#pragma once
// A trap as the modules below the traps see it: the inventory puts charged traps first and
// the quest chain places and revives the enemy's traps. Trap implements it.
#include <string_view>

#include "game/foundation/Enums.h"
#include "platform/core/Math.h"

namespace qm {

class SceneObject;

class Chargeable {
public:
    virtual ~Chargeable() = default;

    virtual TrapChargeStatus ChargeStatus() const = 0;
    virtual TrapStatus Status() const = 0;
    virtual WhoSetTheTrap SetBy() const = 0;
    // Charged or doublePower: it can still fire.
    bool Usable() const { return ChargeStatus() != TrapChargeStatus::discharged; }

    // Armed at once, charged, set by the enemy (no arming delay).
    virtual void ArmForEnemy() = 0;
    // A spent trap of a trap point is made active again.
    virtual void Rearm() = 0;

    // The trap on an object (null for anything else).
    static Chargeable* Of(const SceneObject* obj);
    // Creates an enemy trap (armed and charged at once) from the template at `resourcePath`
    // ("InventoryItems/ElectroTrap") or as a copy of `original`; keep the object (a weak
    // reference) and read it back with Of. Null (logged) when the template is missing or
    // carries no trap.
    static SceneObject* SpawnEnemyTrap(std::string_view resourcePath, Vector3 position, Quaternion rotation);
    static SceneObject* SpawnEnemyTrap(SceneObject& original, Vector3 position, Quaternion rotation);
};

}  // namespace qm
