#pragma once
// The HUD buttons the player answers: sit, the door button, fire, take and throw.
#include "platform/core/Event.h"

namespace qm {

class PlayerController;

class PlayerButtons {
public:
    explicit PlayerButtons(PlayerController& pc) : pc_(pc) {}

    // Once the level's HUD is there; without one the player goes on without buttons.
    void Bind();

private:
    PlayerController& pc_;
    Subscription sitClick_, doorButton_, fireButton_, takeButton_, throwDown_, throwUp_;
};

}  // namespace qm
