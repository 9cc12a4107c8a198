#pragma once
// Carries the scene objects the level designer attached to each quest of the chain.
#include <array>
#include <vector>

#include "game/quests/Quest.h"
#include "platform/core/Component.h"

namespace qm {

class QuestConstructor : public Component {
    QM_COMPONENT(QuestConstructor)
public:
    static constexpr int kQuests = 15;

    // One entry per quest number; missing entries mean no quest objects.
    std::vector<QuestObjects> _quests;
    // As a scene writes them: "quest0".."quest14", each a list of quest objects (no
    // required object of their own).
    std::array<std::vector<Ref<SceneObject>>, kQuests> questObjectLists;

    void Reflect(Fields& f) override;
    // Quest n's objects: its entry of _quests when set in code, else the scene's list.
    QuestObjects ObjectsOf(int n) const;
};

}  // namespace qm
