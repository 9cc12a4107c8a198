/*
 * Finishes quest 0 from the lock button. The event does not say what was clicked, so the handler
 * takes the raycaster's current item and looks for it among the parents of quest 0's objects; a
 * match shows the box zone and ends the quest.
 */
#include "game/story/GateQuest.h"

#include "game/player/PlayerController.h"
#include "game/player/PlayerRaycaster.h"
#include "game/quests/QuestController.h"
#include "game/story/MainTutorial.h"
#include "game/story/QuestKinds.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/LevelContext.h"
#include "platform/core/SceneObject.h"

namespace qm {

REGISTER_COMPONENT(GateQuest);

void GateQuest::OnEnable() {
    lockClick_ = PlayerController::LockClick.Subscribe([this] { OnLockClick(); });
}

void GateQuest::OnDisable() {
    lockClick_.Reset();
}

void GateQuest::OnLockClick() {
    if (QuestKinds::Running() != 0) return;
    SceneObject* aimed = PlayerRaycaster::_findedItem.Get();
    QuestController* quests = QuestController::Instance.Get();
    Quest* gate = quests ? quests->QuestByNumber(0) : nullptr;
    // With nothing aimed at, no quest controller or no quest 0, the click is ignored.
    if (!aimed || !gate) return;
    // Only the direct parent matches: aiming at the quest object itself, or at a grandparent, does
    // not count.
    for (const QuestObj& pair : gate->_questObjects._questObjects)
        if (pair._questObject && pair._questObject->Parent() == aimed) {
            QuestKinds::Report("GateQuest", "gate_lock_tried");
            if (auto* tutorial = Context().GetOrNull<MainTutorial>()) tutorial->ShowBoxZone();
            FinishQuest();
            // Several objects may share the parent, and going on would call the finish again for
            // each.
            return;
        }
}

void GateQuest::FinishQuest() {
    QuestKinds::Finish(true);
}

}  // namespace qm
