#pragma once
// A trigger volume where a player who may be lost is offered his first hint after chapter 1
// for free (the level's AdHintsController shows the offer).
#include "platform/core/Component.h"

namespace qm {

class FirstRewardCheck : public Component {
    QM_COMPONENT(FirstRewardCheck)
public:
    void OnTriggerEnter(Collider& other) override;
};

}  // namespace qm
