#pragma once
// A marker zone on the ground: any body walking into it tells the main tutorial
// (OnEnterZone), which leads the arrow on from there.
#include "platform/core/Component.h"

namespace qm {

class TutorialZone : public Component {
    QM_COMPONENT(TutorialZone)
public:
    void OnTriggerEnter(Collider& other) override;
};

}  // namespace qm
