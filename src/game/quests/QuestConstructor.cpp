#include "game/quests/QuestConstructor.h"

#include "platform/core/ComponentRegistry.h"

namespace qm {

REGISTER_COMPONENT(QuestConstructor);

}  // namespace qm
