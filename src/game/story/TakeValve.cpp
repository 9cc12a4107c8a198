/*
 * Follows quest 9 through three events: its start lights up the quest's first object, a take into
 * the hands dims it, and a take aimed at it finishes the quest. valveHintObj is set at the quest's
 * start, and while it is null the two take handlers do nothing.
 */
#include "game/story/TakeValve.h"

#include "game/player/PlayerController.h"
#include "game/player/PlayerRaycaster.h"
#include "game/quests/QuestController.h"
#include "game/story/QuestKinds.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/SceneObject.h"

namespace qm {

REGISTER_COMPONENT(TakeValve);

void TakeValve::OnEnable() {
    questStart_ = QuestController::StartQuestEvent.Subscribe([this] { OnQuestStart(); });
    takeOnHands_ = PlayerController::TakeOnHands.Subscribe([this] { OnTakeOnHands(); });
    take_ = PlayerController::Take.Subscribe([this] { OnTake(); });
}

void TakeValve::OnDisable() {
    questStart_.Reset();
    takeOnHands_.Reset();
    take_.Reset();
}

void TakeValve::OnQuestStart() {
    if (QuestKinds::Running() != kQuest) return;
    valveHintObj = QuestKinds::FirstQuestObject(kQuest);
    if (!valveHintObj) return;
    QuestKinds::Highlight(valveHintObj.Get(), true);
    QuestKinds::Report("TakeValve", "hint_shown");
}

void TakeValve::OnTakeOnHands() {
    if (QuestKinds::Running() != kQuest || !valveHintObj) return;
    QuestKinds::Highlight(valveHintObj.Get(), false);
    // Switching the highlight off leaves the active state alone, so this makes sure the object is
    // active whatever it was before.
    valveHintObj->SetActive(true);
    QuestKinds::Report("TakeValve", "hint_hidden");
}

void TakeValve::OnTake() {
    // The inventory takes the valve on the same event; we only watch for it.
    if (QuestKinds::Running() != kQuest || !valveHintObj) return;
    // The handler is given no object, so the raycaster's current find tells whether it was the
    // valve.
    if (PlayerRaycaster::_findedItem.Get() != valveHintObj.Get()) return;
    QuestKinds::Report("TakeValve", "valve_taken");
    FinishQuest();
}

void TakeValve::FinishQuest() {
    // Checked here as well, because the method is public and can be called without OnTake.
    if (QuestKinds::Running() != kQuest) return;
    if (valveHintObj) QuestKinds::Highlight(valveHintObj.Get(), false);
    QuestKinds::Finish(true);
}

}  // namespace qm
