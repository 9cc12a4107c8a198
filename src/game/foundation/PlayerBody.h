#pragma once
// What the enemies read of the player and do to him when they catch him. The player
// controller provides it in the level's context; the enemies sit below the player in the
// module stack and reach him only through this: Context().GetOrNull<PlayerBody>().
#include "platform/core/Math.h"

namespace qm {

class Node;

class PlayerBody {
public:
    virtual ~PlayerBody() = default;

    virtual Node* BodyNode() const = 0;  // position and facing
    virtual bool ChapterComplete() const = 0;
    virtual bool InDangerousZone() const = 0;
    // A catch: no more moving or looking (and, for the neighbour's, no collision capsule).
    virtual void DisableControl() = 0;
    virtual void DisableCollisionCapsule() = 0;
    // Turns the player's view to look along `direction`, world up as up.
    virtual void LookAlong(Vector3 direction) = 0;
    virtual Vector3 LookDirection() const = 0;
    // Frozen by a cryo hit or a trap: the turrets hold their fire meanwhile.
    virtual bool Frozen() const { return false; }
    // The loudness the player is making now (the alarms set it to 3).
    virtual void SetNoiseLevel(int /*level*/) {}
    // A cryo projectile or trap freezes him; an electro trap shocks him: no moving, jumping
    // or looking for `seconds`.
    virtual void FreezeFor(float /*seconds*/) {}
    virtual void ShockFor(float /*seconds*/) {}
};

}  // namespace qm
