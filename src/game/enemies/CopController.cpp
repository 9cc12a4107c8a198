#include "game/enemies/CopController.h"

#include <algorithm>
#include <cstdio>

#include "game/enemies/CopNavPoints.h"
#include "game/enemies/HitPopup.h"
#include "game/foundation/ConstNames.h"
#include "game/foundation/PlayerBody.h"
#include "game/foundation/PlayerData.h"
#include "game/foundation/PreferenceFlags.h"
#include "game/foundation/SceneSingleton.h"
#include "game/hud/UIElementsController.h"
#include "game/services/Analitics.h"
#include "platform/animation/Animator.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/EventTrace.h"
#include "platform/core/Fields.h"
#include "platform/core/LevelContext.h"
#include "platform/core/Log.h"
#include "platform/core/Node.h"
#include "platform/core/Random.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/navigation/NavAgent.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/render/CharacterFigure.h"
#include "platform/render/MeshRenderer.h"

namespace qm {

REGISTER_COMPONENT(CopController);

CopController* CopController::copController = nullptr;

namespace {

constexpr float kSightRange = 50;  // he looks only for a player this near
constexpr float kCloseRange = 5;   // within it he sees all round, and keeps on the player
constexpr float kKeepSightDistance = 3;
constexpr float kSeenNow = 1;  // a sight this near the player is a sight of him now
constexpr float kSetOffSpeed = 0.35f;
constexpr float kArrived = 0.5f;
constexpr float kLostSpeed = 0.02f;
constexpr float kHitSpeed = 1;

Vector3 PlayerNow(const Component& asker) {
    if (PlayerBody* body = asker.Context().GetOrNull<PlayerBody>())
        if (Node* n = body->BodyNode()) return n->Position();
    return PlayerData::_playerPosition;
}

}  // namespace

void CopController::Reflect(Fields& f) {
    f("IceTexture", IceTexture);
    f("MainTexture", MainTexture);
    f("copAgentSpeed", copAgentSpeed);
    f("copAgentRunSpeed", copAgentRunSpeed);
    f("fieldOfView", fieldOfView);
    f("_dizzyTime", _dizzyTime);
    f("_stunTime", _stunTime);
    f("_frozenTime", _frozenTime);
}

void CopController::Awake() {
    if (!SceneSingleton::Claim(
            copController, *this, SecondCopy::RemovesItsObject,
            "CopController: a second officer in one scene destroys itself; keep one per level"))
        return;
    registered_ = true;
    copTransform = &node();
}

void CopController::OnDestroy() {
    StopAllRoutines();
    WriteState(EnemyState::None);
    SceneSingleton::Release(copController, *this);
}

void CopController::Start() {
    if (!registered_) return;
    copAgent = gameObject()->GetComponent<NavAgent>();
    if (copAgent) copAgent->speed = copAgentSpeed;
    copAnimator = gameObject()->GetComponentInChildren<Animator>();
    figure_ = gameObject()->GetComponentInChildren<CharacterFigure>();
    walkDirection = CopWalkDirection::Forward;
    copWayPoints = CopNavPoints::copNavPoints;
    StartCorWaitOnPoint();
    SceneObject* player = Engine::Current()->FindWithTag(ConstNames::PLAYER_TAG);
    copRaycaster = std::make_unique<CopRaycaster>(&node(), player ? &player->node : nullptr, fieldOfView,
                                                  ConstNames::PLAYER_TAG);
    wievDistance = PreferenceFlags::GetBool(ConstNames::MAIN_TUTORIAL) ? kSightRange : 0;
    copRaycaster->viewDistance = wievDistance;
}

void CopController::WriteState(EnemyState state) {
    if (state == currentState) return;
    currentState = state;
    EventTrace::Emit("enemy_state", {{"enemy", "policeman"}, {"state", EnemyStateName(state)}});
}

void CopController::Update() {
    if (!registered_) return;
    if (copAnimator && copAgent) copAnimator->SetFloat("Speed", copAgent->Velocity().Magnitude());
    if (isFreezed || !copRaycaster) return;
    const Vector3 self = node().Position();
    const Vector3 player = PlayerNow(*this);
    if (Vector3::Distance(self, PlayerData::_playerPosition) <= kSightRange) {
        const Vector3 seen = copRaycaster->LastSightPosition();
        if (seen != Vector3{}) {
            const float toPlayer = Vector3::Distance(self, player);
            if (toPlayer > kKeepSightDistance && currentState == EnemyState::ChasePlayer && copAgent)
                copAgent->SetDestination(seen);
            PlayerBody* body = Context().GetOrNull<PlayerBody>();
            const bool inZone = body && body->InDangerousZone();
            const bool playing = !(body && body->ChapterComplete());
            if (currentState != EnemyState::ChasePlayer && currentState != EnemyState::Paralyzed && inZone &&
                Vector3::Distance(seen, player) <= kSeenNow && playing)
                StartPursuit();
        }
    }
    copRaycaster->fieldOfView = Vector3::Distance(self, player) < kCloseRange ? 360 : fieldOfView;
}

void CopController::LateUpdate() {
    CharacterFigure* figure = figure_.Get();
    if (!figure) return;
    const bool frozen = isFreezed || (copAnimator && !copAnimator->Enabled());
    figure->SetFloat("Speed", copAgent ? copAgent->Velocity().Magnitude() : 0);
    if (copAnimator) {
        figure->SetBool("Stunned", copAnimator->GetBool("Dizzy"));
        figure->SetBool("Shocked", copAnimator->GetBool("Shock"));
    }
    figure->SetBool("Frozen", frozen);
}

void CopController::StopMoves() {
    StopRoutine(walkToNextPoint);
    StopRoutine(waitOnPoint);
    StopRoutine(pursuit);
}

Routine CopController::Hold(bool endDizziness) {
    // Whatever he was doing stops now and once more a frame later (a routine may have
    // started another in between); then he stands.
    for (int pass = 0; pass < 2; ++pass) {
        StopMoves();
        if (endDizziness) StopRoutine(_onDizzy);
        WriteState(EnemyState::Paralyzed);
        if (pass == 0) co_await NextFrame();
    }
    if (copAgent) copAgent->speed = 0;
}

void CopController::PursueAfterHit() {
    WriteState(EnemyState::None);
    if (copAgent) copAgent->SetDestination(PlayerNow(*this));
    StartPursuit();
}

void CopController::StartCorWaitOnPoint() {
    StopAllRoutines();
    waitOnPoint = StartRoutine(WaitOnPoint());
}

void CopController::StopAllCor() {
    StopAllRoutines();
    WriteState(EnemyState::None);
}

Routine CopController::WaitOnPoint() {
    WriteState(EnemyState::Idle);
    if (copAgent) copAgent->speed = 0;
    co_await WaitSeconds(Random::Range(3.0f, 10.0f));
    walkToNextPoint = StartRoutine(WalkToNextPoint());
}

void CopController::CalculateNextPoint() {
    if (copWayPoints.empty()) return;
    const int last = static_cast<int>(copWayPoints.size()) - 1;
    if (currentPointIndex <= 0) walkDirection = CopWalkDirection::Forward;
    if (currentPointIndex >= last) walkDirection = CopWalkDirection::Back;
    currentPointIndex += walkDirection == CopWalkDirection::Forward ? 1 : -1;
    currentPointIndex = std::clamp(currentPointIndex, 0, last);
}

Routine CopController::WalkToNextPoint() {
    if (currentState == EnemyState::ChasePlayer || !copAgent) co_return;
    if (copWayPoints.size() < 2) {
        Log::Warn("CopController: the beat needs at least two waypoints under CopNavPoints; he stays put");
        co_return;
    }
    WriteState(EnemyState::Patrol);
    CalculateNextPoint();
    const Node* point = copWayPoints[currentPointIndex].Get();
    if (!point) co_return;
    copAgent->SetDestination(point->Position());
    EventTrace::Emit("cop_waypoint", {{"point", point->Owner().name}});
    copAgent->speed = std::max(copAgent->speed, kSetOffSpeed);
    co_await WaitSeconds(1);
    copAgent->speed = copAgentSpeed;
    while (Vector3::Distance(node().Position(), copAgent->Destination()) > kArrived) co_await NextFrame();
    const int last = static_cast<int>(copWayPoints.size()) - 1;
    if (currentPointIndex == 0 || currentPointIndex == last)
        waitOnPoint = StartRoutine(WaitOnPoint());
    else
        walkToNextPoint = StartRoutine(WalkToNextPoint());
}

void CopController::StartPursuit() {
    pursuit = StartRoutine(Pursuit());
}

Routine CopController::Pursuit() {
    StopRoutine(walkToNextPoint);
    StopRoutine(waitOnPoint);
    WriteState(EnemyState::ChasePlayer);
    EventTrace::Emit("chase_start", {{"enemy", "policeman"}});
    if (!copAgent) co_return;
    copAgent->speed = std::max(copAgent->speed, kSetOffSpeed);
    co_await WaitSeconds(0.2f);
    copAgent->speed = copAgentRunSpeed;
    while (true) {
        const Vector3 player = PlayerNow(*this);
        const float toPlayer = Vector3::Distance(node().Position(), player);
        if (copAgent->Velocity().Magnitude() <= kLostSpeed && toPlayer >= kCloseRange) {
            EventTrace::Emit("chase_end", {{"enemy", "policeman"}});
            waitOnPoint = StartRoutine(WaitOnPoint());
            co_return;
        }
        if (toPlayer < kCloseRange) {
            copRaycaster->lastSightPosition = player;
            copAgent->SetDestination(player);
        }
        NavMeshPath path;
        copAgent->CalculatePath(copRaycaster->LastSightPosition(), path);
        if (path.status == NavMeshPathStatus::PathComplete)
            copAgent->SetDestination(copRaycaster->lastSightPosition);
        else if (path.status == NavMeshPathStatus::PathPartial && !path.corners.empty())
            copAgent->SetDestination(path.corners.back());
        co_await NextFrame();
    }
}

void CopController::OnCollisionEnter(Collision& collision) {
    if (!collision.gameObject || !collision.gameObject->CompareTag(ConstNames::MAP_OBJECT_TAG)) return;
    if (!collision.rigidbody || collision.otherVelocity.Magnitude() <= kHitSpeed) return;
    if (currentState == EnemyState::Paralyzed) return;
    _onDizzy = StartRoutine(OnDizzy());
    WriteState(EnemyState::Paralyzed);
    Analitics::EffectHitEvent("policeman");
}

Routine CopController::OnDizzy() {
    if (currentState == EnemyState::Paralyzed) co_return;
    ShowHitPopup("HIT_POLICE_P1", _dizzyTime);
    co_await StartRoutine(Hold(false));
    if (copAnimator) copAnimator->SetBool("Dizzy", true);
    co_await WaitSeconds(_dizzyTime);
    if (copAnimator) copAnimator->SetBool("Dizzy", false);
    PursueAfterHit();
}

void CopController::ParalyzedCorStart(const std::string& state) {
    StartRoutine(Shocked(state));
}

Routine CopController::Shocked(std::string state) {
    if (currentState == EnemyState::Paralyzed) co_return;
    ShowHitPopup("HIT_POLICE_STUN_P1", _stunTime);
    co_await StartRoutine(Hold(true));
    if (state == "Shock") {
        if (copAnimator) copAnimator->SetBool("Shock", true);
        co_await WaitSeconds(_stunTime);
        if (copAnimator) copAnimator->SetBool("Shock", false);
    }
    PursueAfterHit();
}

void CopController::SetTexture(const std::string& texture) {
    if (texture.empty()) return;
    if (MeshRenderer* r = gameObject()->GetComponentInChildren<MeshRenderer>())
        r->GetMaterial().SetMainTexture(texture);
}

void CopController::BlasterShooted() {
    tempState = currentState;
    WriteState(EnemyState::Idle);
    if (copAgent) copAgent->speed = 0;
    isFreezed = true;
    if (copAnimator) copAnimator->SetEnabled(false);
    SetTexture(IceTexture);
    StopRoutine(freezeRoutine);
    freezeRoutine = StartRoutine(Freeze());
}

Routine CopController::Freeze() {
    Analitics::EffectFRZEvent("policeman");
    ShowHitPopup("HIT_POLICE_FROZEN_P1", _frozenTime);
    const float start = Time::time;
    while (Time::time - start < _frozenTime) {
        if (copAgent) copAgent->speed = 0;
        co_await NextFrame();
    }
    SetTexture(MainTexture);
    isFreezed = false;
    if (copAgent) copAgent->speed = tempState == EnemyState::ChasePlayer ? copAgentRunSpeed : copAgentSpeed;
    if (copAnimator) copAnimator->SetEnabled(true);
    PursueAfterHit();
}

void CopController::ParallizedFromTrap(const std::string& state, float time) {
    StartRoutine(Trapped(state, time));
}

Routine CopController::Trapped(std::string state, float time) {
    co_await StartRoutine(Hold(true));
    if (state == "Shock") {
        Analitics::EffectFRZEvent("policeman");
        if (copAnimator) copAnimator->SetBool("Shock", true);
        co_await WaitSeconds(time + 1);
        if (copAnimator) copAnimator->SetBool("Shock", false);
    } else if (state == "Freeze") {
        Analitics::EffectFRZEvent("policeman");
        if (copAnimator) copAnimator->SetEnabled(false);
        SetTexture(IceTexture);
        co_await WaitSeconds(time + 1);
        SetTexture(MainTexture);
        if (copAnimator) {
            copAnimator->SetEnabled(true);
            copAnimator->SetBool("Dizzy", false);
        }
    }
    WriteState(EnemyState::None);
    StartCorWaitOnPoint();
}

void CopController::OnTriggerEnter(Collider& other) {
    if (!other.CompareTag("StopChasing")) return;
    StopRoutine(pursuit);
    waitOnPoint = StartRoutine(WaitOnPoint());
}

}  // namespace qm
