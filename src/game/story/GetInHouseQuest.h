#pragma once
// Quest 5 ends when the player's body walks into the neighbour's house (its volume).
#include "game/story/IQuest.h"
#include "platform/core/Component.h"

namespace qm {

class GetInHouseQuest : public Component, public IQuest {
    QM_COMPONENT(GetInHouseQuest)
public:
    static constexpr int kQuest = 5;

    void OnTriggerEnter(Collider& other) override;
    void FinishQuest() override;
};

}  // namespace qm
