#pragma once
// When the bot comes out of hiding and where it runs to: judged, as a player judges it, from
// what it last heard of the neighbour and the officer.
#include <string_view>
#include <vector>

#include "bot/BotSenses.h"
#include "platform/core/Math.h"

namespace qm {

// The neighbour was heard a moment ago far from the hall (upstairs, or out in his back
// garden) and is not after him: a few quiet moments downstairs.
bool NeighbourAway(const BotSenses& senses);

// The officer was heard a moment ago walking east, already past `crossing` by some metres:
// his back is to it, so a player there is not seen.
bool OfficerClear(const BotSenses& senses, Vector3 crossing);

// The neighbour was heard a moment ago on his floor (or on the stairs), within `metres`.
bool NeighbourNear(const BotSenses& senses, Vector3 here, float metres);

// Of the places he knows, where to run: the nearest of those far enough from the neighbour
// for a chase to end and nearer to himself than to him; else the one farthest from the
// neighbour. `places` must not be empty.
Vector3 FleeTarget(const std::vector<Vector3>& places, Vector3 here, Vector3 neighbour);

// Where a player runs when revived beside the neighbour, by level; empty for a scene he does
// not know.
const std::vector<Vector3>& FleePlaces(std::string_view scene);

}  // namespace qm
