#pragma once
// The neighbour: a state machine on a navigation agent that patrols, hears noises by
// walking distance, sees the player in a cone, chases him, jumps over links, brakes at
// doors and reacts to hits, traps and projectiles.
#include <memory>
#include <string>

#include "game/enemies/StateMashine.h"
#include "game/foundation/Enums.h"
#include "game/foundation/Noise.h"
#include "game/quests/PlayerChase.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace qm {

class Animator;
class AudioSource;
class CharacterFigure;
class MeshRenderer;
class NavAgent;
class Node;

class EnemyController : public StateMashine, public PlayerChase, public NoiseHearing {
    QM_COMPONENT(EnemyController)
public:
    static EnemyController* Instance;
    static Event OnStartChasing;
    static Event OnFinishChasing;

    Ref<Node> _transform;
    Ref<Node> copTransform;
    Ref<Node> charTransform;
    Ref<qm::NavAgent> NavAgent;
    float fieldOfView = 160;
    float distToDetect = 20;
    EnemyState _state = EnemyState::None;
    Ref<Animator> _animator;
    float WalkSpeed = 1;
    float RunSpeed = 4;
    float _dizzyTime = 5;
    float _shockedTime = 10;
    float _frozenTime = 15;
    std::string freezeTexture;
    std::string mainTexture;
    Ref<MeshRenderer> skinnedMeshRenderer;
    bool isJumping = false;
    int playerMask = -261;
    int enemyMask = -7;  // the sight ray passes glass ("TransparentFX") and volumes ("Ignore Raycast")
    Vector3 _startLocalPos;
    bool offMeshesEnabled = false;
    float _initialFieldOfView = 160;
    bool _disableAI = false;
    Ref<Node> exitPoint;
    bool exited = false;
    Vector3 _noiseLocation;
    std::shared_ptr<BaseState> _savedState;
    // His sounds (scene): the shout at a chase start and the laugh at a catch come from
    // `voice` (at his head, else his own source), the skid of his braking at a door from his feet.
    Ref<AudioSource> voice;
    std::string chaseClip;
    std::string caughtClip;
    std::string brakeClip;

    float DizzyTime() const { return _dizzyTime; }
    Vector3 StartLocalPos() const { return _startLocalPos; }
    float InitialFieldOfView() const { return _initialFieldOfView; }

    void Reflect(Fields& f) override;
    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;
    // The quest timer's tips wait while he or the officer chases the player.
    bool PlayerChased() const override;
    void OnTriggerEnter(Collider& other) override;
    void OnCollisionEnter(Collision& collision) override;

    void SetState(std::shared_ptr<BaseState> newState) override;
    void ManageStates();
    void SetAnimation(EnemyAnim anim);

    // A noise of `noiseLevel` (0 silent .. 3 very loud) at `noiseLocation`.
    virtual void StartWalkToNoise(Vector3 noiseLocation, int noiseLevel);
    // Every noise of the level reaches him here (ReportNoise).
    void HearNoise(Vector3 at, int level) override { StartWalkToNoise(at, level); }
    // Calls the registered neighbour, if there is one.
    void WalkToDestination(Vector3 targetPosition);
    void StartWaitOnPoint();
    void PlayerCaught();
    void ParalyzedFromTrap(ParalyzedType stateType, float time);
    // A projectile hit: a shock projectile (true) or a cryo one (false).
    void HitByProjectile(bool shock, Vector3 projectilePosition);
    // A thrown object hit him.
    void HitByObject();
    void BreakCorStart();
    // `clip` once in his voice.
    void Say(const std::string& clip);
    void ToExit();
    void DisableNeighborAI(bool status);
    float CalcPathLength(Vector3 targetPosition) const;

    // Writes _state and reports a change on the trace.
    void WriteState(EnemyState state);
    // Sets the main texture of the model (freezeTexture or mainTexture).
    void ShowTexture(bool frozen);
    // The player's current position (his body), or the shared copy when there is no player.
    Vector3 PlayerPosition() const;

private:
    void SightTest();
    void FollowSighting();
    bool IsInYardOrChapterThree() const;
    void Emit(const char* event) const;
    Routine Braking();
    Routine Accelerate(float target);
    Routine ExitWalk();
    void Dispatch(BaseState& state, Routine routine);

    bool registered_ = false;
    bool frozenLook_ = false;
    Ref<CharacterFigure> figure_;  // the model the animation parameters pose
};

}  // namespace qm
