#pragma once
// The neighbour. For now only the hearing entry point every noise of the game ends in;
// his states, sight and chase build on this component.
#include "game/foundation/Enums.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace qm {

class EnemyController : public Component {
    QM_COMPONENT(EnemyController)
public:
    static EnemyController* Instance;

    void Awake() override;
    void OnDestroy() override;

    // A noise of `level` (0 silent .. 3 very loud) at `position`.
    virtual void StartWalkToNoise(Vector3 position, int level);
    // Calls the registered neighbour, if there is one.
    static void ReportNoise(Vector3 position, int level);
};

}  // namespace qm
