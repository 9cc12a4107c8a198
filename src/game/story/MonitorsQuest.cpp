/*
 * Reports and then finishes quest 6 from a trigger, ignoring other bodies and other running
 * quests.
 */
#include "game/story/MonitorsQuest.h"

#include "game/story/QuestKinds.h"
#include "platform/core/ComponentRegistry.h"

namespace qm {

REGISTER_COMPONENT(MonitorsQuest);

void MonitorsQuest::OnTriggerEnter(Collider& other) {
    if (!QuestKinds::IsPlayerBody(other) || QuestKinds::Running() != kQuest) return;
    QuestKinds::Report("MonitorsQuest", "monitor_room_entered");
    FinishQuest();
}

void MonitorsQuest::FinishQuest() {
    // FinishQuest is public, so it checks the running quest itself.
    if (QuestKinds::Running() == kQuest) QuestKinds::Finish(true);
}

}  // namespace qm
