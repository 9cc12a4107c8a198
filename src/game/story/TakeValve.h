#pragma once
// Quest 9: the valve on the basement's shelf (quest 9's first object) is highlighted; the
// quest ends when the player takes it (the take button on the valve).
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"

namespace qm {

class TakeValve : public Component {
    QM_COMPONENT(TakeValve)
public:
    static constexpr int kQuest = 9;

    Ref<SceneObject> valveHintObj;

    void OnEnable() override;
    void OnDisable() override;
    void FinishQuest();

private:
    void OnQuestStart();
    void OnTakeOnHands();
    void OnTake();
    Subscription questStart_, takeOnHands_, take_;
};

}  // namespace qm
