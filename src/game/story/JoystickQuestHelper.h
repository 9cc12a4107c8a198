#pragma once
// A target in the world: a loose thing thrown at it (faster than 1 unit per second of its
// own) opens the electronic lock it is wired to, while that lock's door is bolted.
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace qm {

class ElectronicLockHelper;

class JoystickQuestHelper : public Component {
    QM_COMPONENT(JoystickQuestHelper)
public:
    static constexpr float kOpeningSpeed = 1;
    Ref<qm::ElectronicLockHelper> ElectronicLockHelper;  // designer data

    void Reflect(Fields& f) override;
    void OnCollisionEnter(Collision& collision) override;
};

}  // namespace qm
