#pragma once
// A developer toggle that switches the neighbour's decisions on and off.
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"

namespace qm {

class EnemyController;
class Toggle;

class DisableNeighbour : public Component {
    QM_COMPONENT(DisableNeighbour)
public:
    Ref<Toggle> _toggle;
    Ref<EnemyController> _neighbour;

    void Reflect(Fields& f) override;
    void Start() override;
    void OnChangedBool();

private:
    Subscription changed_;
};

}  // namespace qm
