/*
 * Declares the officer as a component that holds his tuning values, scene references and current
 * state together, with his longer behaviours written as routines. Public entry points such as
 * ParalyzedCorStart and StopAllCor sit beside private routines, some of which have a handle field.
 * The neighbour's EnemyController reads copController and currentState to learn whether the
 * officer is chasing the player, so both must stay readable from outside.
 */
#pragma once
// The police officer: walks his beat back and forth, sees the player in a cone, pursues
// a player he sees in a dangerous zone, and reels from hits, shocks, freezes and traps.
#include <memory>
#include <string>
#include <vector>

#include "game/enemies/CopRaycaster.h"
#include "game/foundation/Enums.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"

namespace qm {

class Animator;
class CharacterFigure;
class NavAgent;
class Node;

class CopController : public Component {
    QM_COMPONENT(CopController)
public:
    // EnemyController's playerChased check tests this pointer for null before reading
    // currentState, so it must not be left pointing at a destroyed officer.
    static CopController* copController;

    std::string IceTexture;
    std::string MainTexture;
    Ref<Node> copTransform;
    Ref<NavAgent> copAgent;
    float copAgentSpeed = 1;
    float copAgentRunSpeed = 2;
    float fieldOfView = 160;
    float wievDistance = 0;
    Ref<Animator> copAnimator;
    EnemyState currentState = EnemyState::None;
    CopWalkDirection walkDirection = CopWalkDirection::Forward;
    std::vector<Ref<Node>> copWayPoints;
    int currentPointIndex = 0;
    float _dizzyTime = 5;
    float _stunTime = 10;
    float _frozenTime = 15;
    std::unique_ptr<CopRaycaster> copRaycaster;
    bool isFreezed = false;
    EnemyState tempState = EnemyState::None;

    void Reflect(Fields& f) override;
    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;
    void OnTriggerEnter(Collider& other) override;
    void OnCollisionEnter(Collision& collision) override;

    void StartCorWaitOnPoint();
    void BlasterShooted();
    void ParalyzedCorStart(const std::string& state);
    void ParallizedFromTrap(const std::string& state, float time);
    void StopAllCor();

private:
    void WriteState(EnemyState state);
    void CalculateNextPoint();
    void StartPursuit();
    void StopMoves();
    void SetTexture(const std::string& texture);
    Routine WaitOnPoint();
    Routine WalkToNextPoint();
    Routine Pursuit();
    Routine OnDizzy();
    // The string is taken by value because a coroutine keeps value parameters in its own frame; a
    // reference could dangle once the caller's string is gone while the routine is suspended.
    Routine Shocked(std::string state);
    Routine Freeze();
    Routine Trapped(std::string state, float time);
    Routine Hold(bool endDizziness);
    void PursueAfterHit();

    RoutineHandle walkToNextPoint, waitOnPoint, pursuit, _onDizzy, freezeRoutine;
    bool registered_ = false;
    Ref<CharacterFigure> figure_;
};

}  // namespace qm
