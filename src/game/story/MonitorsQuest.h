#pragma once
// Quest 6 ends when the player's body walks into the monitor room (its volume).
#include "game/story/IQuest.h"
#include "platform/core/Component.h"

namespace qm {

class MonitorsQuest : public Component, public IQuest {
    QM_COMPONENT(MonitorsQuest)
public:
    static constexpr int kQuest = 6;

    void OnTriggerEnter(Collider& other) override;
    void FinishQuest() override;
};

}  // namespace qm
