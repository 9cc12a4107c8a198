#pragma once
// Carries the scene objects the level designer attached to each quest of the chain.
#include <vector>

#include "game/quests/Quest.h"
#include "platform/core/Component.h"

namespace qm {

class QuestConstructor : public Component {
    QM_COMPONENT(QuestConstructor)
public:
    // One entry per quest number; missing entries mean no quest objects.
    std::vector<QuestObjects> _quests;
};

}  // namespace qm
