#pragma once
// What the mechanisms need of the player, who lives in the module above them: the player
// provides it in the level's context while he is awake. Tests provide a stand-in. Each
// helper below reads as "no player" while nobody answers.
#include "platform/core/Math.h"

namespace qm {

class Component;
class LevelContext;
class SceneObject;

class WorldPlayer {
public:
    virtual ~WorldPlayer() = default;

    // The object in the player's hand.
    virtual SceneObject* ObjInHands() const = 0;
    // What the look ray recorded last, and its note component when it is a note.
    virtual SceneObject* FindedItem() const = 0;
    virtual Component* FindedNote() const = 0;
    // Puts the player at a place, his body and camera turned as given (arriving through a door).
    virtual void PlacePlayer(Vector3 position, Quaternion rotation) = 0;

    // The quiet lookups of the mechanisms: null when no player answers.
    static SceneObject* InHands(const LevelContext& context);
    static SceneObject* FindedItem(const LevelContext& context);
    static Component* FindedNote(const LevelContext& context);
};

}  // namespace qm
