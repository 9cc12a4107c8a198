/*
 * Finishes quest 5 when the player's body enters the volume; entries during other quests are
 * ignored.
 */
#include "game/story/GetInHouseQuest.h"

#include "game/story/QuestKinds.h"
#include "platform/core/ComponentRegistry.h"

namespace qm {

REGISTER_COMPONENT(GetInHouseQuest);

void GetInHouseQuest::OnTriggerEnter(Collider& other) {
    if (!QuestKinds::IsPlayerBody(other) || QuestKinds::Running() != kQuest) return;
    QuestKinds::Report("GetInHouseQuest", "house_entered");
    FinishQuest();
}

void GetInHouseQuest::FinishQuest() {
    // Tested again, since a call through IQuest skips the trigger's test.
    if (QuestKinds::Running() == kQuest) QuestKinds::Finish(true);
}

}  // namespace qm
