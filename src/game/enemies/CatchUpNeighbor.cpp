#include "game/enemies/CatchUpNeighbor.h"

#include "game/enemies/EnemyController.h"
#include "game/enemies/PlayerCapture.h"
#include "game/foundation/PlayerBody.h"
#include "game/hud/UIElementsController.h"
#include "game/services/Analitics.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/EventTrace.h"
#include "platform/core/LevelContext.h"
#include "platform/core/Node.h"
#include "platform/core/SceneObject.h"

namespace qm {

REGISTER_COMPONENT(CatchUpNeighbor);

std::function<void()> CatchUpNeighbor::showRebornPopup;
std::function<bool()> CatchUpNeighbor::blockDistanceChecker;

void CatchUpNeighbor::Start() {
    if (!_enemy) _enemy = gameObject()->GetComponent<EnemyController>();
    _transform = &node();
}

void CatchUpNeighbor::Update() {
    PlayerBody* body = Context().GetOrNull<PlayerBody>();
    if (!body || !body->BodyNode() || !_enemy) return;
    _distToTarget = Vector3::Distance(node().Position(), body->BodyNode()->Position());
    const bool blocked = blockDistanceChecker && blockDistanceChecker();
    if (_distToTarget <= PlayerCapture::kReach && _enemy->_state == EnemyState::ChasePlayer && !corStarted &&
        !body->ChapterComplete() && !blocked) {
        corStarted = true;
        StartRoutine(Capture());
    }
}

Routine CatchUpNeighbor::Capture() {
    Analitics::EnemyEffectEvent("neighbor");
    EventTrace::Emit("player_caught", {{"by", "neighbor"}, {"distance", _distToTarget}});
    PlayerBody* body = Context().GetOrNull<PlayerBody>();
    body->DisableCollisionCapsule();
    _enemy->PlayerCaught();
    _enemy->Say(_enemy->caughtClip);
    body->DisableControl();
    co_await StartRoutine(PlayerCapture::TurnViewTo(*this));
    if (showRebornPopup) {
        showRebornPopup();
    } else if (UIElementsController* hud = UIElementsController::Instance.Get()) {
        hud->EnableChapterChangePanel(false, false, {}, [] { PlayerCapture::RestartLevel(); });
    } else {
        PlayerCapture::RestartLevel();
    }
    corStarted = false;
}

}  // namespace qm
