#pragma once
// A flight of stairs a switch raises and lowers.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace qm {

class Animator;

class PortalStears : public Component {
    QM_COMPONENT(PortalStears)
public:
    Ref<Animator> anim;
    // Where the stairs stand when up, as a local position (down is where they start).
    Vector3 upPosition;

    void Reflect(Fields& f) override;
    void Awake() override;
    void HandleStears(bool up);

private:
    Routine Move(Vector3 to);
    Vector3 downPosition_;
    RoutineHandle move_;
};

}  // namespace qm
