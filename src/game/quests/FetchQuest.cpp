#include "game/quests/FetchQuest.h"

#include "game/foundation/MyConstants.h"
#include "platform/core/SceneObject.h"

namespace qm {

FetchQuest::FetchQuest(int number) {
    questNumber = number;
    auto it = MyConstants::Quests.find(number);
    if (it == MyConstants::Quests.end()) return;
    _name = it->second.Name;
    _description = it->second.Description;
    _objective = it->second.Objective;
    _hint = it->second.Hint;
}

SceneObject* FetchQuest::GetQuestObjectForRequired(const SceneObject* required) const {
    for (const QuestObj& pair : _questObjects._questObjects)
        if (pair._requiredObject == required) return pair._questObject.Get();
    return nullptr;
}

SceneObject* FetchQuest::GetRequiredObjectForQuest(const SceneObject* questObject) const {
    for (const QuestObj& pair : _questObjects._questObjects)
        if (pair._questObject == questObject) return pair._requiredObject.Get();
    return nullptr;
}

}  // namespace qm
