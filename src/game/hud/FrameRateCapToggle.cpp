/*
 * Shows the stored frame-rate cap on a toggle and passes the player's changes back to FPSDisplay.
 */
#include "game/hud/FrameRateCapToggle.h"

#include "game/hud/FPSDisplay.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Fields.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Toggle.h"

namespace qm {

REGISTER_COMPONENT(FrameRateCapToggle);

void FrameRateCapToggle::Reflect(Fields& f) {
    f("toggle", toggle);
}

void FrameRateCapToggle::Start() {
    if (!toggle) toggle = gameObject()->GetComponent<Toggle>();
    if (!toggle) {
        Log::Error("FrameRateCapToggle '" + gameObject()->name + "': no Toggle to bind; add one beside it");
        return;
    }
    // Set silently and before subscribing, so showing the stored choice does not write it back as
    // if the player had changed it.
    toggle->SetIsOnWithoutNotify(FPSDisplay::CapOn());
    changed_ = toggle->onValueChanged.Subscribe([this] { FPSDisplay::SetCapOn(toggle && toggle->isOn); });
}

}  // namespace qm
