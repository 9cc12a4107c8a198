#pragma once
// A drone: hovers between its own patrol points, stops and turns to a player it sees, and
// after 3 s of unbroken sight raises the alarm (red lamp, alarm loop, one vibration, a
// loud noise for the neighbour at the player). Any projectile knocks it out for a while.
#include <functional>
#include <string>
#include <vector>

#include "game/foundation/Enums.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"

namespace qm {

class Animator;
class AudioSource;
class Light;
class NavAgent;
class Node;
class ParticleSystem;
class SceneObject;

class ProbeAI : public Component {
    QM_COMPONENT(ProbeAI)
public:
    ProbeState droneState = ProbeState::Work;
    Ref<ParticleSystem> particleParalize;
    Ref<NavAgent> agent;      // taken at creation when not set; none: it flies straight
    Ref<SceneObject> player;  // empty: the running level's player
    Vector3 diraction, heading;
    float speed = 2;
    std::vector<Ref<Node>> movePoints;
    float agroDistance = 12;
    int enemyAiMask = 0;  // layers that block its sight; 0: Default and Obstacles
    bool agro = false;
    int curPoint = 0;
    int curRandomPoint = 0;
    Quaternion lookRotation;
    Ref<Light> podeLight;
    Color defaultColor = Color::White();
    float distanceToMovePoint = 0;
    float time = 3;
    bool timing = false;
    std::string clipRed;
    Ref<AudioSource> audioSource;
    Ref<SceneObject> body;  // turns, and carries the crash animations
    Ref<Animator> anim;
    Ref<Node> onPoralize;
    Ref<AudioSource> droneAudio;
    std::vector<std::string> clips;
    float stunTime = 15;
    bool wasVibro = false;
    std::vector<Vector3> path;

    // Sight and flight go through these so the drone's logic runs without physics or a
    // mesh; by default a line cast on enemyAiMask and the agent (or straight flight).
    std::function<bool(Vector3 from, Vector3 to)> lineBlocked;
    std::function<void(Vector3 target, float speed)> flyTo;

    void Reflect(Fields& f) override;
    void Awake() override;
    void Start() override;
    void Update() override;

    // A projectile's hit; the direction is not used.
    void ParalizeDrone(Vector3 direction);

    bool CanSeePlayer() const;
    bool KnockedOut() const { return droneState == ProbeState::Paralize; }

private:
    Vector3 PlayerPosition() const;
    void RotateToTarget(Vector3 target);
    void SwitchToDefault();
    void SetLamp(Color c);
    void Fly(Vector3 target, float atSpeed);
    Routine FollowPath();
    Routine RedSignal();
    Routine DroneSounds();
    Routine Paralized();

    RoutineHandle followPath_, droneSounds_;
    bool sighted_ = false;  // the current sighting has been reported
    bool alarmed_ = false;  // the alarm of the current sighting has been reported
    float alarmSince_ = 0;  // when it was, for the lamp's blink
    bool stopped_ = false;  // straight flight: held in place
    float curSpeed_ = 0;
};

}  // namespace qm
