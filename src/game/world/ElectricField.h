#pragma once
// The panel of an electric field across a passage: cutters in the hand cut it for good, a
// shocker shot takes it down for a while. Touching the live field throws the player back.
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace qm {

class ElectricField : public Component {
    QM_COMPONENT(ElectricField)
public:
    static constexpr float kShotSeconds = 15;  // how long a shocker shot keeps it down

    Ref<SceneObject> electricField;
    Ref<SceneObject> cutters;

    void Reflect(Fields& f) override;
    void TurnOffFieldForever();
    void TurnOffFieldForTime(float time);

private:
    Routine Down(float time);
    bool cut_ = false;
};

}  // namespace qm
