#pragma once
// The wall button that switches its turret on and off.
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace qm {

class Animator;
class Turrel;

class TurrelBtn : public Component {
    QM_COMPONENT(TurrelBtn)
public:
    Ref<Turrel> turrel;
    Ref<Animator> anim;

    void Reflect(Fields& f) override;
    void Start() override;

    void TurnOnTurrel();
};

}  // namespace qm
