/*
 * Sets the level's doors, locks and figures for day and for night. Start puts the day state in
 * place and offers this object as FirstNightSetup, through which InitFirstNIghtObjects can be
 * called to turn it into night. That call changes the objects at once but leaves moving the
 * neighbour and the player to PlaceForTheNight, which works over several frames. In Level_2
 * neither state is applied.
 */
#include "game/story/InitFirstNight.h"

#include "game/enemies/EnemyController.h"
#include "game/enemies/EnemyPoints.h"
#include "game/foundation/ConstNames.h"
#include "game/foundation/SceneController.h"
#include "game/hud/UIElementsController.h"
#include "game/inventory/Inventory.h"
#include "game/player/FirstPersonController.h"
#include "game/player/PlayerController.h"
#include "game/story/QuestKinds.h"
#include "game/world/Doors.h"
#include "platform/animation/Animator.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Fields.h"
#include "platform/core/LevelContext.h"
#include "platform/core/Node.h"
#include "platform/core/SceneObject.h"
#include "platform/navigation/NavAgent.h"
#include "platform/storage/PlayerPrefs.h"

namespace qm {

REGISTER_COMPONENT(InitFirstNight);

namespace {
constexpr int kLastQuestAbove = 7;  // from quest 8 on the player has been down in "Level_2"

bool InLevelTwo() {
    return SceneController::ActiveSceneName() == ConstNames::LEVEL_2;
}

// The obstacle goes with the bolt; left in place, it would still keep walkers from planning a way
// through the door.
void Unbolt(Doors* door) {
    if (!door) return;
    door->boltLocked = false;
    door->DisableNavMeshObstacle();
}
}  // namespace

void InitFirstNight::Reflect(Fields& f) {
    f("_gateRight", _gateRight);
    f("_gateLeft", _gateLeft);
    f("_dayGateLock", _dayGateLock);
    f("_nightGateLock", _nightGateLock);
    f("startPoint", startPoint);
    f("closedDoors", closedDoors);
    f("gateKey", gateKey);
    f("ElectronicLock", ElectronicLock);
    f("ElectronicDoors", ElectronicDoors);
    f("codeLock", codeLock);
    f("codeLockDoor", codeLockDoor);
    f("nightGuards", nightGuards);
}

void InitFirstNight::OnDestroy() {
    Context().Withdraw<FirstNightSetup>(*this);
}

void InitFirstNight::Start() {
    if (InLevelTwo()) return;
    Context().Provide<FirstNightSetup>(*this);
    if (ElectronicLock) ElectronicLock->SetActive(false);
    Unbolt(ElectronicDoors.Get());
    // Decided by the saved quest number: with 8 saved the code lock is away and its door unbolted,
    // with 7 both stay as the scene has them.
    if (PlayerPrefs::GetInt(ConstNames::CURRENT_QUEST) > kLastQuestAbove) {
        if (codeLock) codeLock->SetActive(false);
        Unbolt(codeLockDoor.Get());
        QuestKinds::Report("InitFirstNight", "code_lock_door_open");
    }
    if (_nightGateLock) _nightGateLock->SetActive(false);
    if (gateKey) gateKey->SetActive(false);
}

void InitFirstNight::InitFirstNIghtObjects() {
    if (InLevelTwo()) return;
    if (_dayGateLock) _dayGateLock->SetActive(false);
    if (_nightGateLock) _nightGateLock->SetActive(true);
    // Closed before the bolts go on below.
    if (_gateLeft && _gateLeft->opened) _gateLeft->CloseDoor(false);
    for (Doors* gate : {_gateLeft.Get(), _gateRight.Get()})
        if (gate) gate->boltLocked = true;
    if (ElectronicLock) ElectronicLock->SetActive(true);
    for (const Ref<SceneObject>& guard : nightGuards)
        if (guard) guard->SetActive(true);
    if (Doors* d = ElectronicDoors.Get()) {
        d->boltLocked = true;
        // The reverse of Unbolt: the bolted door blocks walkers' paths again.
        d->AddNavMeshObstacle();
    }
    if (PlayerController* player = PlayerController::_playerController) player->chapterComplete = false;
    StartRoutine(PlaceForTheNight());
    // In spite of the list's name, the night unlocks these doors.
    for (const Ref<Doors>& d : closedDoors)
        if (d) d->locked = false;
    if (gateKey) {
        Inventory* inventory = Inventory::Instance.Get();
        // The key appears only if the player does not hold one already, which avoids a second key.
        // Having no inventory counts as not holding it.
        gateKey->SetActive(!(inventory && inventory->SlotHolding("GateKey")));
    }
    QuestKinds::Report("InitFirstNight", "night_objects");
}

// Moves both figures while nothing else drives them: animator, agent and walker are switched off,
// the places are set a frame later, and the parts come back on over the next two frames. Any of
// the parts may be missing; its steps are then skipped.
Routine InitFirstNight::PlaceForTheNight() {
    EnemyController* neighbour = EnemyController::Instance;
    FirstPersonController* walker = PlayerController::fpsController;
    Animator* anim = neighbour ? neighbour->_animator.Get() : nullptr;
    NavAgent* agent = neighbour ? neighbour->NavAgent.Get() : nullptr;
    // Ends what he was doing, so that no older routine moves him on during the frames below.
    // StartWaitOnPoint gives him a new task at the end.
    if (neighbour) neighbour->StopAllRoutines();
    if (anim) anim->SetEnabled(false);
    if (agent) agent->SetEnabled(false);
    if (walker) walker->SetEnabled(false);
    co_await NextFrame();

    const auto& points = EnemyPoints::PointsList();
    // He goes to the first point of the list; with an empty list or a null first entry he stays
    // where he stands.
    if (neighbour && !points.empty() && points.front())
        neighbour->node().SetPosition(points.front()->Position());
    // A player who has come from Level_2, or whose saved quest is 8 or later, keeps his place.
    // With quest 5 saved and another scene before this one, he is put at the start point.
    const bool cameBackUp = SceneController::preSceneName == ConstNames::LEVEL_2 ||
                            PlayerPrefs::GetInt(ConstNames::CURRENT_QUEST) > kLastQuestAbove;
    if (!cameBackUp && startPoint)
        if (PlayerController* player = PlayerController::_playerController) {
            player->PlaceAt(startPoint->Position(), startPoint->Rotation());
            QuestKinds::Report("InitFirstNight", "player_placed");
        }
    co_await NextFrame();

    if (anim) anim->SetEnabled(true);
    if (agent) {
        agent->SetEnabled(true);
        // Warped to where the node now is, so the agent takes up the new place and does not go on
        // from the one it had when switched off.
        if (neighbour) agent->Warp(neighbour->node().Position());
    }
    co_await NextFrame();

    // Comes last, a frame after the agent is enabled and warped, because he needs it to walk. The
    // player gets his controls back in the same frame.
    if (neighbour) neighbour->StartWaitOnPoint();
    if (walker) walker->SetEnabled(true);
}

}  // namespace qm
