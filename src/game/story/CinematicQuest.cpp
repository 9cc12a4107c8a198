/*
 * Plays a cut scene when the player's body enters the trigger while this quest is running.
 * CutScene leads: it takes the controls away, awaits MovePlayer, TurnPlayer and Flight one after
 * another, sends the neighbour to the marked point, then gives the controls back and finishes the
 * quest. Each of these stages starts only when the one before has ended. The playing flag holds
 * off a second start until EndRoutine is through.
 */
#include "game/story/CinematicQuest.h"

#include <cmath>

#include "game/enemies/EnemyController.h"
#include "game/enemies/NeighbourStates.h"
#include "game/hud/UIElementsController.h"
#include "game/player/FirstPersonController.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerEffects.h"
#include "game/player/PlayerMovement.h"
#include "game/services/Analitics.h"
#include "game/story/MainTutorial.h"
#include "game/story/QuestKinds.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/Fields.h"
#include "platform/core/LevelContext.h"
#include "platform/core/Log.h"
#include "platform/core/Node.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/physics/CharacterController.h"

namespace qm {

REGISTER_COMPONENT(CinematicQuest);

void CinematicQuest::Reflect(Fields& f) {
    f("cinematicCam", cinematicCam);
    f("cinematicPoint", cinematicPoint);
    f("cinematicPosition", cinematicPosition);
    f("rotationSpeed", rotationSpeed);
    f("flightPath", flightPath);
    f("flightSeconds", flightSeconds);
}

void CinematicQuest::Start() {
    Engine* e = Engine::Current();
    if (!cinematicCam) cinematicCam = e->Find("CinematicCamera");
    if (!cinematicPoint)
        if (SceneObject* p = e->Find("CinematicPoint_1")) cinematicPoint = &p->node;
    if (!_enemyNeighbor) _enemyNeighbor = EnemyController::Instance;
    if (cinematicCam) cinematicCam->SetActive(false);
}

// A sitting player is measured kSitRaise above his node, so MovePlayer brings him to rest about
// that much below cinematicPosition.
Vector3 CinematicQuest::MeasuredPoint(const PlayerController& player) {
    Vector3 p = player.node().Position();
    if (player.Movement().IsSitting()) p.y += kSitRaise;
    return p;
}

void CinematicQuest::OnTriggerEnter(Collider& other) {
    if (playing || !QuestKinds::IsPlayerBody(other) || QuestKinds::Running() != kQuest) return;
    // Set before the routine starts, so another contact cannot begin a second scene.
    playing = true;
    StartRoutine(CutScene());
}

Routine CinematicQuest::MovePlayer(PlayerController* player) {
    CharacterController* body = player->bodyCapsule.Get();
    for (;;) {
        const Vector3 to = cinematicPosition - MeasuredPoint(*player);
        const float distance = to.Magnitude();
        if (distance <= kCloseEnough) break;
        // The step never exceeds the distance left, so he cannot overshoot and swing about the
        // goal. With 2 units left and a step of 0.5, the offset is scaled by 0.25.
        const float step = std::min(distance, kMoveSpeed * Time::deltaTime);
        player->node().SetPosition(player->node().Position() + to * (step / distance));
        if (body && body->Enabled()) body->Refresh();
        co_await NextFrame();
    }
}

Routine CinematicQuest::TurnPlayer(PlayerController* player) {
    // Yaw only: he looks level along our forward.
    Vector3 want = node().Forward();
    want.y = 0;
    want = want.Normalized();
    for (;;) {
        Vector3 look = player->LookDirection();
        look.y = 0;
        look = look.Normalized();
        const float angle = Vector3::Angle(look, want);
        if (angle <= kFacingTolerance) break;
        const float step = std::min(angle, rotationSpeed * Time::deltaTime);
        // The sign of the flat cross product picks the shorter way round. Looking along (0, 0, 1)
        // and wanting (1, 0, 0) gives -1, so the yaw is positive; facing exactly away gives 0 and
        // still turns, with a negative yaw.
        const float side = look.x * want.z - look.z * want.x >= 0 ? -1.0f : 1.0f;
        player->LookAlong(Quaternion::Euler(0, side * step, 0) * look);
        co_await NextFrame();
    }
}

Routine CinematicQuest::Flight() {
    if (!cinematicCam) co_return;
    Node& cam = cinematicCam->node;
    std::vector<Vector3> path{cam.Position()};
    path.insert(path.end(), flightPath.begin(), flightPath.end());
    const Vector3 look =
        cinematicPoint ? cinematicPoint->Position() + Vector3(0, 1.2f, 0) : cam.Position() + cam.Forward();
    // Kept above zero, since t is divided by it.
    const float seconds = std::max(flightSeconds, 0.1f);
    for (float t = 0;;) {
        // Along the path's legs at even shares of the time, eased in and out.
        const float u = t / seconds;
        const float eased = u * u * (3 - 2 * u);
        const float along = eased * static_cast<float>(path.size() - 1);
        // With an empty flightPath the only point is the camera's own place, so it just turns.
        // With three legs, half the time gives along = 1.5, the middle of the second leg; at the
        // end along = 3, and the cap keeps leg at 2, so the lerp lands on the last point and does
        // not read past it.
        const size_t leg = std::min(static_cast<size_t>(along), path.size() > 1 ? path.size() - 2 : 0);
        const Vector3 at = path.size() > 1
                               ? Vector3::Lerp(path[leg], path[leg + 1], along - static_cast<float>(leg))
                               : path[0];
        cam.SetPosition(at);
        if ((look - at).Magnitude() > 0.01f) cam.SetRotation(Quaternion::LookRotation(look - at));
        if (t >= seconds) break;
        co_await NextFrame();
        t = std::min(seconds, t + Time::deltaTime);
    }
}

Routine CinematicQuest::CutScene() {
    PlayerController* player = PlayerController::_playerController;
    UIElementsController* hud = UIElementsController::Instance.Get();
    QuestKinds::Report("CinematicQuest", "started");
    if (auto* tutorial = Context().GetOrNull<MainTutorial>()) tutorial->HideMonitorWindowHint();
    Analitics::ShowCinimaticEvent();
    if (hud) hud->ActivateUIObject(hud->uiBlockPanel);
    if (player) {
        player->Effects().SetBlocked(true);
        // His walker would fight the move with gravity and his own steps.
        if (PlayerController::fpsController) PlayerController::fpsController->SetEnabled(false);
        co_await StartRoutine(MovePlayer(player));
        co_await StartRoutine(TurnPlayer(player));
    }
    if (cinematicCam) cinematicCam->SetActive(true);
    if (hud) hud->panels.ShowInterface(false);  // the film's picture, without the controls over it
    QuestKinds::Report("CinematicQuest", "camera");
    co_await StartRoutine(Flight());

    EnemyController* neighbour = _enemyNeighbor ? _enemyNeighbor : EnemyController::Instance;
    if (neighbour && cinematicPoint) {
        neighbour->WalkToDestination(cinematicPoint->Position());
        float waited = 0;
        // The walk gets a frame to take hold; the loop could otherwise still see the old state and
        // end at once. A neighbour who does not arrive holds the scene for about kNeighbourSeconds
        // at most.
        co_await NextFrame();
        while (neighbour->_state == EnemyState::MoveToPosition && waited < kNeighbourSeconds) {
            waited += Time::deltaTime;
            co_await NextFrame();
        }
        if (player) {
            Vector3 toPlayer = player->node().Position() - neighbour->node().Position();
            // Height is dropped so that he turns without tilting, and when he stands on the
            // player's spot there is no direction to turn to.
            toPlayer.y = 0;
            if (toPlayer.Magnitude() > 0.01f)
                neighbour->node().SetRotation(Quaternion::LookRotation(toPlayer));
        }
        QuestKinds::Report("CinematicQuest", "neighbour_turned");
    }
    co_await WaitSeconds(1);

    if (cinematicCam) cinematicCam->SetActive(false);
    if (hud) hud->panels.ShowInterface(true);
    if (player) {
        if (PlayerController::fpsController) PlayerController::fpsController->SetEnabled(true);
        player->Effects().SetBlocked(false);
    }
    if (hud) hud->DeactivateUIObject(hud->uiBlockPanel);
    QuestKinds::Report("CinematicQuest", "ended");
    if (auto* tutorial = Context().GetOrNull<MainTutorial>()) tutorial->ShowMyHomeDoor();
    QuestKinds::Finish(false);
    co_await StartRoutine(EndRoutine());
    playing = false;
}

// Takes the neighbour out of his present state and, a frame later, sends him to where the player
// stands. The position is read after the wait, so it is the player's place at that moment.
Routine CinematicQuest::EndRoutine() {
    EnemyController* neighbour = _enemyNeighbor ? _enemyNeighbor : EnemyController::Instance;
    if (!neighbour) co_return;
    neighbour->SetState(std::make_shared<NoneState>(neighbour));
    co_await NextFrame();
    if (PlayerController* player = PlayerController::_playerController)
        neighbour->WalkToDestination(player->node().Position());
}

}  // namespace qm
