#pragma once
// One behaviour of the neighbour (stand, patrol, walk to a noise, chase, jump, reel,
// paralysed) with its one routine. A routine ends by installing a fresh successor state.
#include <memory>
#include <string>

#include "game/foundation/Enums.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/core/Routine.h"

namespace qm {

class EnemyController;

class BaseState : public std::enable_shared_from_this<BaseState> {
public:
    explicit BaseState(EnemyController* controller) : NeighborController(controller) {}
    virtual ~BaseState() = default;

    EnemyController* NeighborController;
    std::string StateName;
    bool isOnProcess = false;
    bool isEntryDone = false;

    // Which class this is, told by the EnemyState value the class sets (the dispatcher
    // chooses the routine by it).
    virtual EnemyState Kind() const = 0;

    virtual void None() {}
    virtual Routine Patroling();
    virtual Routine ChasePlayer(Event& action);
    virtual Routine IdleWaiting();
    virtual Routine WalkToDestination(Vector3 targetPosition);
    virtual Routine Jump();
    virtual Routine Stunned(std::shared_ptr<BaseState> previousState);
    virtual Routine Paralyzed(ParalyzedType type, float paralyzedTime,
                              std::shared_ptr<BaseState> previousState);

protected:
    // Clears isOnProcess on this state and makes `next` the controller's state.
    void Replace(std::shared_ptr<BaseState> next);
    // After a hit: back to the chase when the state before it was one, else to idle.
    void ReplaceAfterHit(const std::shared_ptr<BaseState>& previousState);
};

}  // namespace qm
