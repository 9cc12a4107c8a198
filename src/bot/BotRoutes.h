#pragma once
// The bot's memory of the house: for each quest, what a player who has played it before
// does. Places are where things stand in the level; the bot finds its own way there over
// the navigation mesh and reads the game's answers on the trace.
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace qm {

struct BotAction {
    enum class Kind {
        Go,        // walk to `at` over the navigation mesh (`stick`: 0.5 walks quietly, 1 runs)
        Straight,  // walk straight at `at` (through what the mesh does not know: a hole)
        Crouch,    // the crouch button: down, or up again
        Face,      // turn the view onto `at` until the look ray names `name`
        Interact,  // the shown interaction button, once it answers
        Forward,   // straight on at `stick` until the quest changes or `seconds` pass
        Wait,      // `seconds`
    };
    Kind kind = Kind::Wait;
    Vector3 at;
    std::string name;
    float stick = 0.5f;
    float seconds = 0;
};

// What to do in quest `quest`, in order; empty for a quest the bot does not know.
const std::vector<BotAction>& RouteForQuest(int quest);

}  // namespace qm
