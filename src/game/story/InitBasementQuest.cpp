/*
 * Drives the neighbour's visits with one endless routine. The quest actions event calls
 * EnemyPatrol, which starts Cycle unless one is already running. Each round hides him and puts him
 * at the spawn point, waits, brings him down, waits again, then sends him out and holds until he
 * has left. Every wait is followed by a test that his object still exists.
 */
#include "game/story/InitBasementQuest.h"

#include "game/enemies/EnemyController.h"
#include "game/foundation/Localization.h"
#include "game/foundation/SceneController.h"
#include "game/hud/UIElementsController.h"
#include "game/player/PlayerController.h"
#include "game/quests/QuestController.h"
#include "game/story/QuestKinds.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Fields.h"
#include "platform/core/Node.h"
#include "platform/core/Random.h"
#include "platform/core/SceneObject.h"
#include "platform/navigation/NavAgent.h"

namespace qm {

REGISTER_COMPONENT(InitBasementQuest);

namespace {
constexpr int kLevelOneIndex = 3;
}

void InitBasementQuest::Reflect(Fields& f) {
    f("enemySpawnPoint", enemySpawnPoint);
    f("awayMin", awayMin);
    f("awayMax", awayMax);
    f("stayMin", stayMin);
    f("stayMax", stayMax);
}

void InitBasementQuest::OnEnable() {
    questActions_ = QuestController::QuestActionsEvent.Subscribe([this] {
        const int quest = QuestKinds::Running();
        // Other quests leave the basement alone, and so does the scene with index 3 even during
        // quests 8 and 9.
        if ((quest == 8 || quest == 9) && SceneController::GetActiveSceneInt() != kLevelOneIndex)
            EnemyPatrol();
    });
}

void InitBasementQuest::OnDisable() {
    questActions_.Reset();
}

void InitBasementQuest::EnemyPatrol() {
    if (PlayerController* player = PlayerController::_playerController) player->chapterComplete = false;
    // Counts every request, also those that find a cycle running and start nothing.
    ++number;
    // One cycle at a time: a second beside the first would pull him both ways.
    if (cycling_) return;
    cycling_ = true;
    StartRoutine(Cycle());
}

Routine InitBasementQuest::Cycle() {
    for (;;) {
        EnemyController* neighbour = EnemyController::Instance;
        if (!neighbour) {
            // Cleared so that a later quest event can try again once there is a neighbour.
            cycling_ = false;
            co_return;
        }
        // The handle tells after a wait whether his object is still there. The plain neighbour
        // pointer cannot, so it is used only after the handle has been tested.
        Ref<SceneObject> body(neighbour->gameObject());
        body->SetActive(false);
        // Without a spawn point he comes back where he was hidden.
        if (enemySpawnPoint) {
            neighbour->node().SetPosition(enemySpawnPoint->Position());
            // The agent is warped as well as the node, so that it does not keep its former place.
            if (NavAgent* agent = neighbour->NavAgent.Get()) agent->Warp(enemySpawnPoint->Position());
        }
        QuestKinds::Report("InitBasementQuest", "neighbour_away");
        // Drawn anew each round: with draws of 90 and 180 he is away a minute and a half, then
        // down for three.
        co_await WaitSeconds(Random::Range(awayMin, awayMax));
        if (!body) co_return;

        if (!announced_) {
            // Never cleared here, so later rounds bring him down without the popup.
            announced_ = true;
            if (UIElementsController* hud = UIElementsController::Instance.Get())
                hud->ShowPopup(Localization::Get("SOMEONE_IN_BASEMENT"));
        }
        body->SetActive(true);
        neighbour->StartWaitOnPoint();
        if (PlayerController* player = PlayerController::_playerController) player->chapterComplete = false;
        QuestKinds::Report("InitBasementQuest", "neighbour_down");
        co_await WaitSeconds(Random::Range(stayMin, stayMax));
        if (!body) co_return;

        // This only sends him off. The wait below has no time limit, so the next round, which
        // hides him, cannot begin before he has exited.
        neighbour->ToExit();
        QuestKinds::Report("InitBasementQuest", "neighbour_leaving");
        // The handle is taken by reference: GCC 12 can destroy a lambda temporary of a co_await
        // expression twice, which would release a handle held by value once too often.
        co_await WaitUntil([neighbour, &body] { return !body || neighbour->exited; });
        if (!body) co_return;
    }
}

}  // namespace qm
