#pragma once
// The dragon statue: looking at it offers the secret-quest button. Pressed with the secret
// sphere in hand, the sphere goes into the dragon's claws and the hidden bookcase slides
// open; without it the HUD says what is missing.
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"

namespace qm {

class Button;

class SecretQuest : public Component {
    QM_COMPONENT(SecretQuest)
public:
    static constexpr float kOpenDelay = 1;

    Ref<SceneObject> _objectToMove;
    float _offsetDistance = 1;
    float _moveTimeDuration = 2;
    bool isOpened = false;
    Ref<Button> button;

    void Reflect(Fields& f) override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnPress();

private:
    void OnInView();
    Routine Open();
    Subscription inView_, press_;
};

}  // namespace qm
