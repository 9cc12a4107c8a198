#include "game/enemies/PlayerCapture.h"

#include <algorithm>
#include <cmath>

#include "game/enemies/RevivalOffer.h"
#include "game/foundation/ConstNames.h"
#include "game/foundation/PlayerBody.h"
#include "game/foundation/SceneController.h"
#include "game/hud/UIElementsController.h"
#include "game/quests/QuestController.h"
#include "game/services/Analitics.h"
#include "platform/core/EventTrace.h"
#include "platform/core/LevelContext.h"
#include "platform/core/Node.h"
#include "platform/core/Time.h"
#include "platform/storage/PlayerPrefs.h"

namespace qm {

Vector3 PlayerCapture::RotateTowards(Vector3 forward, Vector3 target, float maxRadians) {
    const float length = forward.Magnitude();
    if (length < 1e-6f || target.SqrMagnitude() < 1e-12f) return forward;
    const float angle = Vector3::Angle(forward, target) * Mathf::Deg2Rad;
    if (angle <= maxRadians) return target.Normalized() * length;
    Vector3 axis = Vector3::Cross(forward, target);
    if (axis.SqrMagnitude() < 1e-12f) axis = Vector3::Up();  // opposite: turn about the vertical
    return (Quaternion::AngleAxis(maxRadians * Mathf::Rad2Deg, axis.Normalized()) * forward).Normalized() *
           length;
}

Routine PlayerCapture::TurnViewTo(Component& catcher) {
    PlayerBody* body = catcher.Context().GetOrNull<PlayerBody>();
    if (!body || !body->BodyNode()) co_return;
    co_await NextFrame();
    const Vector3 target =
        catcher.node().Position() + Vector3::Up() * kFaceHeight - body->BodyNode()->Position();
    while (Vector3::Angle(body->LookDirection(), target) > kDoneDegrees) {
        body->LookAlong(RotateTowards(body->LookDirection(), target, Time::deltaTime));
        co_await NextFrame();
    }
}

Routine PlayerCapture::Catch(Component& catcher, Catcher who, float distance,
                             std::function<void(PlayerBody& body)> catcherActs) {
    PlayerBody* body = catcher.Context().GetOrNull<PlayerBody>();
    if (!body) co_return;
    const char* by = who == Catcher::Neighbour ? "neighbor" : "policeman";
    Analitics::EnemyEffectEvent(by);
    EventTrace::Emit("player_caught", {{"by", by}, {"distance", distance}});
    if (who == Catcher::Neighbour) body->DisableCollisionCapsule();
    if (catcherActs) catcherActs(*body);
    body->DisableControl();
    co_await catcher.StartRoutine(TurnViewTo(catcher));
    if (who == Catcher::Neighbour) {
        if (RevivalOffer* offer = catcher.Context().GetOrNull<RevivalOffer>()) {
            offer->OfferRevival();
            co_return;
        }
    }
    if (UIElementsController* hud = UIElementsController::Instance.Get())
        hud->EnableChapterChangePanel(false, false, {}, [] { RestartLevel(); });
    else
        RestartLevel();
}

void PlayerCapture::RestartLevel() {
    Analitics::ShowIntersitialEvent("ad_level_start");
    if (QuestController::ActiveQuestNumber() == 3) QuestController::Instance->FinishQuest(false);
    SceneController::fromGame = true;
    SceneController::catchUp = true;
    if (PlayerPrefs::GetInt(ConstNames::CURRENT_CHAPTER) > 2) QuestController::SaveProgress(5, 2);
    EventTrace::Emit("level_restart", {{"scene", ConstNames::LEVEL_1}});
    SceneController::LoadLoadingScene(ConstNames::LEVEL_1);
}

}  // namespace qm
