#pragma once
// Told of every spatial sound the audio system starts, with the same facts the trace's
// `sound` line carries, so that a module above (the captions) hears what the ears hear.
// Sounds the player has switched off are still told, marked silent, so that they can be
// shown instead of heard.
#include <string>

#include "platform/core/Math.h"

namespace qm {

class AudioSource;

struct StartedSound {
    std::string clip;  // the clip's resource path
    const AudioSource* source;
    Vector3 position;
    float gain;       // what reaches the listener: volume, distance and occlusion together
    float occlusion;  // 0 in the open, 1 fully muffled
    bool silent;      // not played: the game's sound effects are off
};

class SoundObserver {
public:
    virtual ~SoundObserver() = default;
    virtual void SoundStarted(const StartedSound& sound) = 0;
};

}  // namespace qm
