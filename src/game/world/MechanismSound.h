#pragma once
// The effects the mechanisms make (door swings, locks, levers), played from the mechanism's
// own object when sound effects are on.
#include "game/foundation/Enums.h"

namespace qm {

class SceneObject;

struct MechanismSound {
    // Through the audio controller; without one, the sound file of that name ("Sounds/DoorOpen")
    // from the mechanism's own source. Clips::None plays nothing.
    static void Play(SceneObject& from, Clips clip);
};

}  // namespace qm
