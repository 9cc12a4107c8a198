#pragma once
// A chapter-3 quest's goal in the level: while its quest runs it finishes the quest once the
// player walks into its volume, or once its target is reached (a switch thrown, a door
// unbolted, an object shown or gone, as the powered portal or the cut field).
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace qm {

enum class QuestGoalKind { Enter, SwitchOn, DoorUnbolted, Shown, Hidden };

class QuestGoal : public Component {
    QM_COMPONENT(QuestGoal)
public:
    int quest = 8;
    QuestGoalKind goal = QuestGoalKind::Enter;
    Ref<SceneObject> target;
    bool startNextQuest = true;

    void Reflect(Fields& f) override;
    void Update() override;
    void OnTriggerEnter(Collider& other) override;
    bool Reached() const;

private:
    void Finish(const char* state);
};

}  // namespace qm
