#include "game/hud/HudPanelSlot.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Fields.h"
#include "platform/core/Log.h"
#include "platform/io/SceneFile.h"

namespace qm {

REGISTER_COMPONENT(HudPanelSlot);

void HudPanelSlot::Reflect(Fields& f) {
    f("panelTemplate", panelTemplate);
    f("panelComponent", panelComponent);
}

void HudPanelSlot::Awake() {
    if (panelTemplate.empty()) {
        Log::Error("HudPanelSlot '" + name() + "': no panelTemplate set; the slot stays empty");
        return;
    }
    if (!panelComponent.empty() && !ComponentRegistry::Has(panelComponent)) {
        Log::Info("HudPanelSlot: " + panelTemplate + " left out (this program has no " + panelComponent +
                  ")");
        return;
    }
    InstantiateResource(panelTemplate, gameObject());
}

}  // namespace qm
