#pragma once
// A volume at the edge of the map: the player walking in is told he can go no further.
#include "platform/core/Component.h"

namespace qm {

class MapLimitsTips : public Component {
    QM_COMPONENT(MapLimitsTips)
public:
    void OnTriggerEnter(Collider& other) override;
};

}  // namespace qm
