#include "game/enemies/NeighbourStates.h"

#include <algorithm>
#include <cmath>

#include "game/enemies/EnemyController.h"
#include "game/enemies/EnemyPoints.h"
#include "game/enemies/HitPopup.h"
#include "game/foundation/PlayerData.h"
#include "game/hud/UIElementsController.h"
#include "game/services/Analitics.h"
#include "platform/animation/Animator.h"
#include "platform/core/EventTrace.h"
#include "platform/core/Node.h"
#include "platform/core/Random.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/navigation/NavAgent.h"

namespace qm {

namespace {

constexpr float kStartUpSpeed = 0.04f;  // the agent turns toward his way before he sets off
constexpr float kStartUpSeconds = 1;
constexpr float kStoppedSpeed = 0.01f;
constexpr float kCloseRange = 5;  // within it he sees all round
constexpr float kLongJumpSeconds = 1.5f;
constexpr float kLongJumpDuration = 1.2f;

bool Moving(const NavAgent* agent) {
    return agent && agent->Velocity().Magnitude() > kStoppedSpeed;
}

}  // namespace

Routine BaseState::Patroling() {
    co_return;
}
Routine BaseState::ChasePlayer(Event&) {
    co_return;
}
Routine BaseState::IdleWaiting() {
    co_return;
}
Routine BaseState::WalkToDestination(Vector3) {
    co_return;
}
Routine BaseState::Jump() {
    co_return;
}
Routine BaseState::Stunned(std::shared_ptr<BaseState>) {
    co_return;
}
Routine BaseState::Paralyzed(ParalyzedType, float, std::shared_ptr<BaseState>) {
    co_return;
}

void BaseState::Replace(std::shared_ptr<BaseState> next) {
    isOnProcess = false;
    NeighborController->SetState(std::move(next));
}

void BaseState::ReplaceAfterHit(const std::shared_ptr<BaseState>& previousState) {
    if (previousState && previousState->Kind() == EnemyState::ChasePlayer)
        Replace(std::make_shared<ChasePlayerState>(NeighborController));
    else
        Replace(std::make_shared<IdleWaitingState>(NeighborController));
}

void NoneState::None() {
    EnemyController* c = NeighborController;
    c->WriteState(EnemyState::None);
    c->SetAnimation(EnemyAnim::Idle);
    c->StopAllRoutines();
}

Routine IdleWaitingState::IdleWaiting() {
    auto keep = shared_from_this();
    EnemyController* c = NeighborController;
    c->WriteState(EnemyState::Idle);
    c->SetAnimation(EnemyAnim::Idle);
    co_await WaitSeconds(Random::Range(2.0f, 4.0f));
    Replace(std::make_shared<PatrolingState>(c));
}

Routine PatrolingState::Patroling() {
    auto keep = shared_from_this();
    EnemyController* c = NeighborController;
    const auto& points = EnemyPoints::PointsList();
    if (points.empty()) co_return;  // stays current and in process: he stands
    c->WriteState(EnemyState::Patrol);
    c->SetAnimation(EnemyAnim::Idle);
    const int index = Random::Range(0, static_cast<int>(points.size()));
    NavAgent* agent = c->NavAgent.Get();
    if (agent) {
        agent->speed = kStartUpSpeed;
        if (const Node* point = points[index].Get()) agent->SetDestination(point->Position());
    }
    co_await WaitSeconds(kStartUpSeconds);
    if (agent) agent->speed = c->WalkSpeed;
    c->SetAnimation(EnemyAnim::Walk);
    while (Moving(c->NavAgent.Get())) co_await NextFrame();
    Replace(std::make_shared<IdleWaitingState>(c));
}

Routine WalkToDestinationState::WalkToDestination(Vector3 targetPosition) {
    auto keep = shared_from_this();
    EnemyController* c = NeighborController;
    c->WriteState(EnemyState::MoveToPosition);
    c->SetAnimation(EnemyAnim::Idle);
    NavAgent* agent = c->NavAgent.Get();
    if (agent) {
        agent->speed = kStartUpSpeed;
        agent->SetDestination(targetPosition);
    }
    co_await WaitSeconds(kStartUpSeconds);
    if (agent) agent->speed = c->RunSpeed + 0.1f;
    c->SetAnimation(EnemyAnim::Run);
    while (Moving(c->NavAgent.Get())) co_await NextFrame();
    Replace(std::make_shared<IdleWaitingState>(c));
}

Routine ChasePlayerState::ChasePlayer(Event& action) {
    auto keep = shared_from_this();
    EnemyController* c = NeighborController;
    // He shouts as a chase begins, not as it goes on after a jump over a link.
    const bool fresh = !c->offMeshesEnabled;
    c->offMeshesEnabled = true;
    EventTrace::Emit("chase_start", {{"enemy", "neighbor"}});
    if (fresh) c->Say(c->chaseClip);
    action.Raise();
    c->WriteState(EnemyState::ChasePlayer);
    c->SetAnimation(EnemyAnim::Run);
    if (NavAgent* agent = c->NavAgent.Get()) agent->speed = c->RunSpeed;
    while (true) {
        const Vector3 self = c->node().Position();
        if (Vector3::Distance(self, c->PlayerPosition()) >= c->distToDetect) break;
        c->fieldOfView =
            Vector3::Distance(self, PlayerData::_playerPosition) < kCloseRange ? 360 : c->_initialFieldOfView;
        co_await NextFrame();
    }
    c->fieldOfView = c->_initialFieldOfView;
    Replace(std::make_shared<IdleWaitingState>(c));
}

Routine JumpState::Jump() {
    auto keep = shared_from_this();
    EnemyController* c = NeighborController;
    c->WriteState(EnemyState::Jumping);
    c->SetAnimation(EnemyAnim::JumpForward);
    NavAgent* agent = c->NavAgent.Get();
    if (!agent) co_return;
    const OffMeshLinkData link = agent->CurrentOffMeshLinkData();
    agent->updateRotation = false;
    Node& self = c->node();
    const Vector3 start = self.Position();
    const Vector3 end = link.endPos + Vector3::Up() * agent->baseOffset;
    float duration = Vector3::Distance(end, start) / c->RunSpeed;
    if (duration > kLongJumpSeconds + 1e-4f)
        duration = kLongJumpDuration;  // a link of 6 at 4 is 1.5, not more
    duration = std::max(duration, 1e-3f);
    const float rate = 1 / duration;
    EventTrace::Emit(
        "enemy_jump",
        {{"enemy", "neighbor"}, {"length", Vector3::Distance(end, start)}, {"seconds", duration}});
    float arc = -1, progress = 0;
    Node* model = c->charTransform.Get();
    const float startY = c->_startLocalPos.y;
    while (true) {
        arc = std::clamp(arc + 2 * Time::deltaTime / duration, -1.0f, 1.0f);
        if (model) model->SetLocalPosition({0, startY + 1 - arc * arc, 0});
        self.SetPosition(Vector3::Lerp(start, end, std::clamp(progress, 0.0f, 1.0f)));
        const Vector3 here = self.Position();
        const Vector3 face{link.endPos.x - here.x, 0, link.endPos.z - here.z};
        if (face.SqrMagnitude() > 1e-8f) self.SetRotation(Quaternion::LookRotation(face));
        agent->SetDestination(here);  // he does not steer in the air
        progress += rate * Time::deltaTime;
        co_await NextFrame();
        if (progress >= 1) break;
    }
    self.SetPosition(end);
    if (model) model->SetLocalPosition(c->_startLocalPos);
    agent->updateRotation = true;
    agent->CompleteOffMeshLink();
    agent->SetDestination(PlayerData::_playerPosition);
    c->isJumping = false;
    Replace(std::make_shared<ChasePlayerState>(c));
}

Routine StunnedState::Stunned(std::shared_ptr<BaseState> previousState) {
    auto keep = shared_from_this();
    EnemyController* c = NeighborController;
    ShowHitPopup("HIT_ENEMY_P1", c->DizzyTime());
    if (NavAgent* agent = c->NavAgent.Get()) agent->speed = 0;
    c->WriteState(EnemyState::Stunned);
    c->SetAnimation(EnemyAnim::Stun);
    co_await WaitSeconds(c->DizzyTime());
    ReplaceAfterHit(previousState);
}

Routine ParalyzedState::Paralyzed(ParalyzedType type, float paralyzedTime,
                                  std::shared_ptr<BaseState> previousState) {
    auto keep = shared_from_this();
    EnemyController* c = NeighborController;
    c->WriteState(EnemyState::Paralyzed);
    if (NavAgent* agent = c->NavAgent.Get()) agent->speed = 0;
    if (type == ParalyzedType::Freezed) {
        ShowHitPopup("HIT_ENEMY_FROZEN_P1", paralyzedTime);
        Analitics::EffectFRZEvent("neighbor");
        if (Animator* animator = c->_animator.Get()) animator->SetEnabled(false);
        c->ShowTexture(true);
        co_await WaitSeconds(paralyzedTime);
        c->ShowTexture(false);
        if (Animator* animator = c->_animator.Get()) animator->SetEnabled(true);
    } else if (type == ParalyzedType::Shocked) {
        ShowHitPopup("HIT_ENEMY_STUN_P1", paralyzedTime);
        Analitics::EffectSHKEvent("neighbor");
        c->SetAnimation(EnemyAnim::Shock);
        co_await WaitSeconds(paralyzedTime);
    }
    ReplaceAfterHit(previousState);
}

}  // namespace qm
