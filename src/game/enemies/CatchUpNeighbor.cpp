#include "game/enemies/CatchUpNeighbor.h"

#include "game/enemies/EnemyController.h"
#include "game/enemies/PlayerCapture.h"
#include "game/enemies/RevivalOffer.h"
#include "game/foundation/PlayerBody.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/LevelContext.h"
#include "platform/core/Node.h"
#include "platform/core/SceneObject.h"

namespace qm {

REGISTER_COMPONENT(CatchUpNeighbor);

void CatchUpNeighbor::Start() {
    if (!_enemy) _enemy = gameObject()->GetComponent<EnemyController>();
    _transform = &node();
}

void CatchUpNeighbor::Update() {
    PlayerBody* body = Context().GetOrNull<PlayerBody>();
    if (!body || !body->BodyNode() || !_enemy) return;
    _distToTarget = Vector3::Distance(node().Position(), body->BodyNode()->Position());
    const RevivalOffer* revival = Context().GetOrNull<RevivalOffer>();
    const bool blocked = revival && revival->HoldsCatchesBack();
    if (_distToTarget <= PlayerCapture::kReach && _enemy->_state == EnemyState::ChasePlayer && !corStarted &&
        !body->ChapterComplete() && !blocked) {
        corStarted = true;
        StartRoutine(Capture());
    }
}

Routine CatchUpNeighbor::Capture() {
    co_await StartRoutine(PlayerCapture::Catch(*this, Catcher::Neighbour, _distToTarget, [this](PlayerBody&) {
        _enemy->PlayerCaught();
        _enemy->Say(_enemy->caughtClip);
    }));
    corStarted = false;
}

}  // namespace qm
