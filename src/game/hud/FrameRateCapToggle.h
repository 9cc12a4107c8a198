#pragma once
// The settings panel's entry for the frame-rate cap: a toggle that shows the stored choice
// and changes it.
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"

namespace qm {

class Toggle;

class FrameRateCapToggle : public Component {
    QM_COMPONENT(FrameRateCapToggle)
public:
    Ref<Toggle> toggle;  // the toggle on this object when not set

    void Reflect(Fields& f) override;
    void Start() override;

private:
    Subscription changed_;
};

}  // namespace qm
