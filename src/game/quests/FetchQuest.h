#pragma once
// The only kind of entry in the chain: its texts copied from the quest table of the
// current language when it is made.
#include "game/quests/Quest.h"

namespace qm {

class FetchQuest : public Quest {
public:
    explicit FetchQuest(int number);

    std::string _description, _objective, _hint;

    bool FinishQuest() override { return true; }
    std::string GetDescription() const override { return _description; }
    std::string GetObjective() const override { return _objective; }
    std::string GetHintText() const override { return _hint; }
    SceneObject* GetQuestObjectForRequired(const SceneObject* required) const override;
    SceneObject* GetRequiredObjectForQuest(const SceneObject* questObject) const override;
};

}  // namespace qm
