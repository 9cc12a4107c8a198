#pragma once
// The settings panel's pages (General, Controls, Video, Audio): one shows at a time, picked
// by its tab or, while the panel is open, by Tab (the next page), which also walks back to
// the first. The panel opens on the page it was left on.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"

namespace qm {

class Button;

class SettingsPages : public Component {
    QM_COMPONENT(SettingsPages)
public:
    Ref<SceneObject> panel;
    std::vector<Ref<SceneObject>> pages;
    std::vector<Ref<Button>> tabs;  // one per page, in the same order

    void Reflect(Fields& f) override;
    void Start() override;
    void Update() override;

    void Show(int index);
    int Current() const { return current_; }

private:
    int current_ = 0;
    std::vector<Subscription> subs_;
};

}  // namespace qm
