#include "game/world/WorldPlayer.h"

namespace qm {

// Plain pointers, so they are set before any static initialiser could read them.
SceneObject* (*WorldPlayer::objInHands)() = nullptr;
SceneObject* (*WorldPlayer::findedItem)() = nullptr;
Component* (*WorldPlayer::findedNote)() = nullptr;
int (*WorldPlayer::noiseLevel)() = nullptr;
void (*WorldPlayer::setNoiseLevel)(int) = nullptr;
void (*WorldPlayer::placePlayer)(Vector3, Quaternion) = nullptr;

void WorldPlayer::Clear() {
    objInHands = nullptr;
    findedItem = nullptr;
    findedNote = nullptr;
    noiseLevel = nullptr;
    setNoiseLevel = nullptr;
    placePlayer = nullptr;
}

}  // namespace qm
