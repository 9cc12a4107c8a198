#pragma once
// Scales the HUD's own texts (the tasks, the pop-ups, the counters, the key prompts) by
// the player's text size (100, 125 or 150 per cent), and follows a change made while the
// level runs. The panels in the HUD's slots (settings, shop, revival) keep their layout.
#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace qm {

class Text;

class HudTextSize : public Component {
    QM_COMPONENT(HudTextSize)
public:
    void Start() override;
    void LateUpdate() override;

    int Applied() const { return applied_; }

private:
    void Apply(int percent);
    std::vector<std::pair<Ref<Text>, float>> base_;  // each text's size as laid out
    int applied_ = 100;
};

}  // namespace qm
