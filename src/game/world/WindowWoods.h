#pragma once
// Planks nailed over a window: they fall when its pane breaks (two or more; a single plank
// stays), and are cleared away with the shards.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace qm {

class WindowWoods : public Component {
    QM_COMPONENT(WindowWoods)
public:
    std::vector<Ref<SceneObject>> _windowWoods;

    void Reflect(Fields& f) override;
    void Start() override;
    void GravityOn();
    void Deactivate();

private:
    Routine Fall();
};

}  // namespace qm
