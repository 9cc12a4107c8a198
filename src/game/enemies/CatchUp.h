#pragma once
// Watches the distance from the pursuing officer to the player; a catch restarts the level,
// so he catches once per level.
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"

namespace qm {

class CopController;
class Node;

class CatchUp : public Component {
    QM_COMPONENT(CatchUp)
public:
    Ref<Node> _transform;
    Ref<CopController> cop;  // the officer on this object, taken at start
    float _distToTarget = 0;
    bool corStarted = false;

    void Start() override;
    void Update() override;
    static void RestartLevel();

private:
    Routine Capture();
};

}  // namespace qm
