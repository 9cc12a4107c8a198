#pragma once
// The cut-scene that ends quest 2: the player, walked to his place and turned, watches
// through the cut-scene camera's flight as the neighbour comes out to his point and turns
// to look at him; then the neighbour comes for him and quest 3 begins.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace qm {

class EnemyController;
class PlayerController;

class CinematicQuest : public Component {
    QM_COMPONENT(CinematicQuest)
public:
    static constexpr int kQuest = 2;
    static constexpr float kMoveSpeed = 1;
    static constexpr float kCloseEnough = 0.1f;
    static constexpr float kSitRaise = 0.3f;
    static constexpr float kFacingTolerance = 1;
    static constexpr float kNeighbourSeconds = 20;  // he gives up a walk he cannot finish

    Ref<SceneObject> cinematicCam;  // "CinematicCamera" when not set
    Ref<Node> cinematicPoint;       // "CinematicPoint_1" when not set
    Vector3 cinematicPosition;
    float rotationSpeed = 50;
    EnemyController* _enemyNeighbor = nullptr;
    // The camera's flight: from where it stands through these points, looking at
    // cinematicPoint, over flightSeconds.
    std::vector<Vector3> flightPath;
    float flightSeconds = 3;
    bool playing = false;

    void Reflect(Fields& f) override;
    void Start() override;
    void OnTriggerEnter(Collider& other) override;

    // The point measured against cinematicPosition: his position, raised when he crouches.
    static Vector3 MeasuredPoint(const PlayerController& player);

private:
    Routine CutScene();
    Routine MovePlayer(PlayerController* player);
    Routine TurnPlayer(PlayerController* player);
    Routine Flight();
    Routine EndRoutine();
};

}  // namespace qm
