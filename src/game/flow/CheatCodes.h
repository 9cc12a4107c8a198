#pragma once
// A developer's switch: the G key shows and hides the debug canvas.
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace qm {

class CheatCodes : public Component {
    QM_COMPONENT(CheatCodes)
public:
    Ref<SceneObject> canvas;

    void Reflect(Fields& f) override;
    void Update() override;
};

}  // namespace qm
