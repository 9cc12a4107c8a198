#pragma once
// A volume that moves the chain to its quest when the player walks in, ahead or back.
#include "platform/core/Component.h"

namespace qm {

class QuestTrigger : public Component {
    QM_COMPONENT(QuestTrigger)
public:
    int triggerQuest = 0;

    void Reflect(Fields& f) override;
    void OnTriggerEnter(Collider& other) override;
    void StartQuest();
};

}  // namespace qm
