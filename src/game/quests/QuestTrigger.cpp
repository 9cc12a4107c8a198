#include "game/quests/QuestTrigger.h"

#include "game/foundation/ConstNames.h"
#include "game/quests/QuestController.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Fields.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"
#include "platform/storage/PlayerPrefs.h"

namespace qm {

REGISTER_COMPONENT(QuestTrigger);

void QuestTrigger::Reflect(Fields& f) {
    f("triggerQuest", triggerQuest);
}

void QuestTrigger::OnTriggerEnter(Collider& other) {
    if (other.gameObject()->CompareTag(ConstNames::PLAYER_TAG)) StartQuest();
}

void QuestTrigger::StartQuest() {
    QuestController* controller = QuestController::Instance.Get();
    if (!controller) return;
    if (PlayerPrefs::GetInt(ConstNames::CURRENT_QUEST) == triggerQuest) return;
    PlayerPrefs::Batch jump;  // the quest and the chapter its start writes go together
    PlayerPrefs::SetInt(ConstNames::CURRENT_QUEST, triggerQuest);
    controller->StartQuest(controller->QuestByNumber(triggerQuest), false);
}

}  // namespace qm
