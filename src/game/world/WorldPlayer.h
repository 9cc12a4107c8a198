#pragma once
// What the mechanisms need of the player, who lives in the module above them: the player
// fills these in when he wakes and empties them when he goes. Tests put things in the hand
// by filling them in themselves. Each reads as "no player" while empty.
#include "platform/core/Math.h"

namespace qm {

class Component;
class SceneObject;

struct WorldPlayer {
    // The object in the player's hand.
    static SceneObject* (*objInHands)();
    // What the look ray recorded last, and its note component when it is a note.
    static SceneObject* (*findedItem)();
    static Component* (*findedNote)();
    // The player's noise level (the glass sets it to 3 before the neighbour hears).
    static int (*noiseLevel)();
    static void (*setNoiseLevel)(int level);
    // Puts the player at a place, his body and camera turned as given (arriving through a door).
    static void (*placePlayer)(Vector3 position, Quaternion rotation);

    static SceneObject* InHands() { return objInHands ? objInHands() : nullptr; }
    static SceneObject* FindedItem() { return findedItem ? findedItem() : nullptr; }
    static Component* FindedNote() { return findedNote ? findedNote() : nullptr; }
    static int NoiseLevel() { return noiseLevel ? noiseLevel() : 0; }
    static void NoiseLevel(int level) {
        if (setNoiseLevel) setNoiseLevel(level);
    }
    // Empties every entry (the player is gone).
    static void Clear();
};

}  // namespace qm
