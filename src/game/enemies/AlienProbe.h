#pragma once
// The alien probe: wanders between the neighbour's patrol points and, 3 s after it first
// comes near the player, turns its lamp red for good.
#include <functional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"

namespace qm {

class Light;
class NavAgent;

class AlienProbe : public Component {
    QM_COMPONENT(AlienProbe)
public:
    static AlienProbe* alien;

    Ref<NavAgent> agent;
    float _walkSpeed = 3;
    float fieldOfView = 160;
    float tempFieldOfView = 160;
    float distToDetect = 20;
    bool playerFounded = false;
    Ref<Light> podeLight;
    Color defaultColor = Color::White();
    Vector3 player;
    std::vector<Vector3> path;

    // Flight goes through this so the wandering runs without a mesh; by default the agent.
    std::function<void(Vector3 target, float speed)> flyTo;
    std::function<float()> flightSpeed;  // how fast it is moving now

    void Reflect(Fields& f) override;
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    bool Alarmed() const { return alarmed_; }

private:
    void Fly(Vector3 target, float atSpeed);
    Routine FindPlayer();
    Routine ToPoint();
    Routine WaitOnPoint();

    RoutineHandle toPoint_, waitOnPoint_;
    bool alarmed_ = false;
    float alarmSince_ = 0;  // when it was, for the lamp's blink
    bool registered_ = false;
};

}  // namespace qm
