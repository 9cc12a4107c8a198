#pragma once
// Quest 0 ends when the player works the gate's lock from the street: the lock button
// pressed while he aims at the parent of one of quest 0's objects.
#include "game/story/IQuest.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace qm {

class GateQuest : public Component, public IQuest {
    QM_COMPONENT(GateQuest)
public:
    void OnEnable() override;
    void OnDisable() override;
    void FinishQuest() override;
    void OnLockClick();

private:
    Subscription lockClick_;
};

}  // namespace qm
