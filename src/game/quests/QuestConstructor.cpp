#include "game/quests/QuestConstructor.h"

#include <string>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Fields.h"

namespace qm {

REGISTER_COMPONENT(QuestConstructor);

void QuestConstructor::Reflect(Fields& f) {
    for (int n = 0; n < kQuests; ++n) {
        const std::string name = "quest" + std::to_string(n);
        f(name.c_str(), questObjectLists[n]);
    }
}

QuestObjects QuestConstructor::ObjectsOf(int n) const {
    if (n < static_cast<int>(_quests.size())) return _quests[n];
    QuestObjects objects;
    if (n < 0 || n >= kQuests) return objects;
    for (const Ref<SceneObject>& o : questObjectLists[n]) objects._questObjects.push_back({o, {}});
    return objects;
}

}  // namespace qm
