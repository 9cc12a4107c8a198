#pragma once
// Quest 1 shows the way in (its first quest object, highlighted until the player takes
// something in hand); walking into the fence volume during quest 0 or 1 starts quest 2.
#include "game/story/IQuest.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"

namespace qm {

class FenceQuest : public Component, public IQuest {
    QM_COMPONENT(FenceQuest)
public:
    Ref<SceneObject> boxWithHint;

    void OnEnable() override;
    void OnDisable() override;
    void OnTriggerEnter(Collider& other) override;
    void FinishQuest() override;
    void BoxHintDisabler();

private:
    void OnQuestStart();
    Subscription questStart_, taken_;
};

}  // namespace qm
