#pragma once
// What the night's enemy traps need of the inventory, which lives above the quest chain:
// how many traps of a point's kind the player carries, and the trap itself from its item
// template. The inventory provides it in the level's context; without one the night's
// enemy traps are skipped. Point 0 takes an electro-trap, point 1 a sound trap.
#include "platform/core/Math.h"

namespace qm {

class SceneObject;

class EnemyTrapSupply {
public:
    virtual ~EnemyTrapSupply() = default;
    // Recounts the carried traps before the night's draw.
    virtual void RescanTraps() = 0;
    virtual int CarriedTraps(int point) = 0;
    // An enemy's trap for the point, armed and charged; null (logged) when it cannot be made.
    virtual SceneObject* SpawnEnemyTrap(int point, Vector3 at, Quaternion facing) = 0;
};

}  // namespace qm
