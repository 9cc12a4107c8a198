/*
 * Moves the quest chain straight to triggerQuest. While enabled it listens for TakeOnHands;
 * StartQuest then finishes the running quest, stores the new number and starts that quest.
 */
#include "game/story/QuestItem.h"

#include "game/foundation/ConstNames.h"
#include "game/player/PlayerController.h"
#include "game/quests/QuestController.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Fields.h"
#include "platform/storage/PlayerPrefs.h"

namespace qm {

REGISTER_COMPONENT(QuestItem);

void QuestItem::Reflect(Fields& f) {
    f("triggerQuest", triggerQuest);
}

void QuestItem::OnEnable() {
    taken_ = PlayerController::TakeOnHands.Subscribe([this] { StartQuest(); });
}

void QuestItem::OnDisable() {
    taken_.Reset();
}

void QuestItem::StartQuest() {
    QuestController* controller = QuestController::Instance.Get();
    // Already on this quest: another take must not restart it.
    if (!controller || PlayerPrefs::GetInt(ConstNames::CURRENT_QUEST) == triggerQuest) return;
    PlayerPrefs::Batch jump;  // the finish, the jump and the chapter it writes go together
    // Comes before the number is stored, so the jump overwrites whatever quest number the finish
    // leaves there.
    controller->FinishQuest(false);
    PlayerPrefs::SetInt(ConstNames::CURRENT_QUEST, triggerQuest);
    controller->StartQuest(controller->QuestByNumber(triggerQuest), false);
}

}  // namespace qm
