#pragma once
// The neighbour's concrete states; each overrides the one routine it is named after.
#include "game/enemies/BaseState.h"

namespace qm {

class NoneState : public BaseState {
public:
    explicit NoneState(EnemyController* c) : BaseState(c) { StateName = "NoneState"; }
    EnemyState Kind() const override { return EnemyState::None; }
    void None() override;
};

class IdleWaitingState : public BaseState {
public:
    explicit IdleWaitingState(EnemyController* c) : BaseState(c) { StateName = "IdleWaitingState"; }
    EnemyState Kind() const override { return EnemyState::Idle; }
    Routine IdleWaiting() override;
};

class PatrolingState : public BaseState {
public:
    explicit PatrolingState(EnemyController* c) : BaseState(c) { StateName = "PatrolingState"; }
    EnemyState Kind() const override { return EnemyState::Patrol; }
    Routine Patroling() override;
};

class ChasePlayerState : public BaseState {
public:
    explicit ChasePlayerState(EnemyController* c) : BaseState(c) { StateName = "ChasePlayerState"; }
    EnemyState Kind() const override { return EnemyState::ChasePlayer; }
    Routine ChasePlayer(Event& action) override;
};

class WalkToDestinationState : public BaseState {
public:
    explicit WalkToDestinationState(EnemyController* c) : BaseState(c) {
        StateName = "WalkToDestinationState";
    }
    EnemyState Kind() const override { return EnemyState::MoveToPosition; }
    Routine WalkToDestination(Vector3 targetPosition) override;
};

class ParalyzedState : public BaseState {
public:
    explicit ParalyzedState(EnemyController* c) : BaseState(c) { StateName = "ParalyzedState"; }
    EnemyState Kind() const override { return EnemyState::Paralyzed; }
    Routine Paralyzed(ParalyzedType type, float paralyzedTime,
                      std::shared_ptr<BaseState> previousState) override;
};

class StunnedState : public BaseState {
public:
    explicit StunnedState(EnemyController* c) : BaseState(c) { StateName = "StunnedState"; }
    EnemyState Kind() const override { return EnemyState::Stunned; }
    Routine Stunned(std::shared_ptr<BaseState> previousState) override;
};

class JumpState : public BaseState {
public:
    explicit JumpState(EnemyController* c) : BaseState(c) { StateName = "JumpState"; }
    EnemyState Kind() const override { return EnemyState::Jumping; }
    Routine Jump() override;
};

}  // namespace qm
