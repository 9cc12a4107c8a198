#pragma once
// A place in a HUD layout for a panel kept in a template of its own (the pause panel, the
// shop, the revival pop-up). The panel is built under this object when the HUD is. A
// program without the panel's component (a test of the HUD alone) leaves the slot empty.
#include <string>

#include "platform/core/Component.h"

namespace qm {

class HudPanelSlot : public Component {
    QM_COMPONENT(HudPanelSlot)
public:
    std::string panelTemplate;   // resource path ("HUD/PausePanel")
    std::string panelComponent;  // the panel's own component type ("SettingsController")

    void Reflect(Fields& f) override;
    void Awake() override;
};

}  // namespace qm
