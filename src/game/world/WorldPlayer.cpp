#include "game/world/WorldPlayer.h"

#include "platform/core/LevelContext.h"

namespace qm {

SceneObject* WorldPlayer::InHands(const LevelContext& context) {
    const WorldPlayer* player = context.GetOrNull<WorldPlayer>();
    return player ? player->ObjInHands() : nullptr;
}

SceneObject* WorldPlayer::FindedItem(const LevelContext& context) {
    const WorldPlayer* player = context.GetOrNull<WorldPlayer>();
    return player ? player->FindedItem() : nullptr;
}

Component* WorldPlayer::FindedNote(const LevelContext& context) {
    const WorldPlayer* player = context.GetOrNull<WorldPlayer>();
    return player ? player->FindedNote() : nullptr;
}

}  // namespace qm
