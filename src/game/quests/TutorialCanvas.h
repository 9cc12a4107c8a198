#pragma once
// The tutorial's and the rewarded hints' canvas (the text line and the hint pictures) steps
// aside while a HUD panel is open, so the tasks or the pause panel are read unhidden, and
// comes back when it closes. Each change is reported as `panel` named after the canvas.
#include "platform/core/Component.h"

namespace qm {

class TutorialCanvas : public Component {
    QM_COMPONENT(TutorialCanvas)
public:
    void LateUpdate() override;
};

}  // namespace qm
