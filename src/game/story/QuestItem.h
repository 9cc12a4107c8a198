#pragma once
// A thing that moves the chain to its quest when the player takes it in his hands.
#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace qm {

class QuestItem : public Component {
    QM_COMPONENT(QuestItem)
public:
    int triggerQuest = 0;

    void Reflect(Fields& f) override;
    void OnEnable() override;
    void OnDisable() override;
    void StartQuest();

private:
    Subscription taken_;
};

}  // namespace qm
