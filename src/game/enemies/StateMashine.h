#pragma once
// Holds the state in force. Replacing it calls nothing on either state: routines install
// their successors themselves and the owner's dispatcher starts them.
#include <memory>

#include "game/enemies/BaseState.h"
#include "platform/core/Component.h"

namespace qm {

class StateMashine : public Component {
public:
    std::shared_ptr<BaseState> CurrentState;

    virtual void SetState(std::shared_ptr<BaseState> newState) { CurrentState = std::move(newState); }
};

}  // namespace qm
