#pragma once
// The banner strip at the top of the screen, shown while this component is enabled unless
// unasked adverts are off (a premium day, or the player's setting).
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace qm {

class AdsBanner : public Component {
    QM_COMPONENT(AdsBanner)
public:
    Ref<SceneObject> banner;

    void Reflect(Fields& f) override;
    void Start() override;
    void OnDisable() override;

private:
    bool shown_ = false;
};

}  // namespace qm
