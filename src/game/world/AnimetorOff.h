#pragma once
// Stops its own animation controller when the animation says so: the pose stays put.
#include "platform/core/Component.h"

namespace qm {

class AnimetorOff : public Component {
    QM_COMPONENT(AnimetorOff)
public:
    void AniamtorEvent();
};

}  // namespace qm
