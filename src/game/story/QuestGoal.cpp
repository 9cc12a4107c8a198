/*
 * Ends one quest when its goal in the level is met. Enter goals wait for the trigger event, the
 * other kinds are polled by Update through Reached, and both ways end in Finish. Neither acts
 * unless quest is the running one.
 */
#include "game/story/QuestGoal.h"

#include "game/story/QuestKinds.h"
#include "game/world/Doors.h"
#include "game/world/PortalBtn.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Fields.h"
#include "platform/core/SceneObject.h"

namespace qm {

REGISTER_COMPONENT(QuestGoal);
QM_ENUM_NAMES(QuestGoalKind,
              {{"Enter", 0}, {"SwitchOn", 1}, {"DoorUnbolted", 2}, {"Shown", 3}, {"Hidden", 4}});

void QuestGoal::Reflect(Fields& f) {
    f("quest", quest);
    f("goal", goal);
    f("target", target);
    f("startNextQuest", startNextQuest);
}

bool QuestGoal::Reached() const {
    // A missing target counts as not reached, even for Hidden.
    if (!target) return false;
    switch (goal) {
        case QuestGoalKind::SwitchOn: {
            const PortalBtn* sw = target->GetComponent<PortalBtn>();
            return sw && sw->work;
        }
        case QuestGoalKind::DoorUnbolted: {
            const Doors* door = target->GetComponent<Doors>();
            return door && !door->boltLocked;
        }
        case QuestGoalKind::Shown:
            return target->ActiveInHierarchy();
        case QuestGoalKind::Hidden:
            // Asks for the target's own switch, so a parent switched off does not count as hidden;
            // Shown needs the parents active too.
            return !target->ActiveSelf();
        case QuestGoalKind::Enter:
            break;
    }
    return false;
}

void QuestGoal::Update() {
    if (goal == QuestGoalKind::Enter || QuestKinds::Running() != quest || !Reached()) return;
    Finish("reached");
}

void QuestGoal::OnTriggerEnter(Collider& other) {
    if (goal != QuestGoalKind::Enter || !QuestKinds::IsPlayerBody(other) || QuestKinds::Running() != quest)
        return;
    Finish("entered");
}

void QuestGoal::Finish(const char* state) {
    // Goes first: the trace line takes the running quest's number, which the finish may change.
    QuestKinds::Report("QuestGoal", state, gameObject()->name);
    QuestKinds::Finish(startNextQuest);
}

}  // namespace qm
