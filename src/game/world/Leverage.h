#pragma once
// A lever: each use flips it and asks the lever puzzle to check its combination.
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace qm {

class Animator;

class Leverage : public Component {
    QM_COMPONENT(Leverage)
public:
    Ref<Animator> anim;
    bool turnOn = false;

    void Awake() override;
    void Use();
};

}  // namespace qm
