/*
 * Records the laid-out font sizes of the texts below its object once, in Start, then rescales them
 * whenever the player's setting differs from the percentage last applied. Texts created later are
 * not picked up.
 */
#include "game/hud/HudTextSize.h"

#include "game/foundation/GameSettings.h"
#include "game/hud/HudPanelSlot.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Text.h"

namespace qm {

REGISTER_COMPONENT(HudTextSize);

namespace {

// Climbs from the object towards the root; the root itself is not tested.
bool InPanelSlot(const SceneObject& o, const SceneObject& root) {
    for (const SceneObject* p = &o; p && p != &root; p = p->Parent())
        if (p->GetComponent<HudPanelSlot>()) return true;
    return false;
}

}  // namespace

void HudTextSize::Start() {
    for (Text* t : gameObject()->GetComponentsInChildren<Text>(true))
        if (!InPanelSlot(*t->gameObject(), *gameObject())) base_.emplace_back(t, t->fontSize);
    applied_ = 100;
    Apply(GameSettings::TextSize());
}

void HudTextSize::LateUpdate() {
    const int wanted = GameSettings::TextSize();
    if (wanted != applied_) Apply(wanted);
}

void HudTextSize::Apply(int percent) {
    // Scales from the recorded size, not the current one, so changes don't add up: 20 becomes 30
    // at 150 per cent and 20 again at 100.
    for (auto& [text, size] : base_)
        if (Text* t = text.Get()) t->fontSize = size * static_cast<float>(percent) / 100.0f;
    applied_ = percent;
}

}  // namespace qm
