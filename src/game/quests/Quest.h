#pragma once
// One entry of the quest chain: its number, its English name and the scene objects the
// level designer attached to it.
#include <string>
#include <vector>

#include "platform/core/Object.h"

namespace qm {

class SceneObject;

struct QuestObj {
    Ref<SceneObject> _questObject;
    Ref<SceneObject> _requiredObject;
};

struct QuestObjects {
    std::vector<QuestObj> _questObjects;
};

class Quest {
public:
    virtual ~Quest() = default;

    std::string _name;
    int questNumber = 0;
    QuestObjects _questObjects;

    virtual bool FinishQuest() = 0;
    virtual std::string GetDescription() const = 0;
    virtual std::string GetObjective() const = 0;
    virtual std::string GetHintText() const = 0;
    // The quest object paired with `required`, or null.
    virtual SceneObject* GetQuestObjectForRequired(const SceneObject* required) const = 0;
    // The required object paired with `questObject`, or null.
    virtual SceneObject* GetRequiredObjectForQuest(const SceneObject* questObject) const = 0;
};

}  // namespace qm
