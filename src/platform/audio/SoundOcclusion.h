#pragma once
// What lies between a sound and the listener. Walls, doors and walking paths belong to the
// modules above audio, so one of them implements this and hands it to the audio system,
// which asks it a few times a second for each playing spatial source, spread over frames.
#include "platform/core/Math.h"

namespace qm {

class AudioSource;

class SoundOcclusion {
public:
    virtual ~SoundOcclusion() = default;
    // How muffled `source`, at `sourcePosition`, is at the listener: 0 in the open, 1 fully.
    virtual float Occlusion(const AudioSource& source, Vector3 sourcePosition, Vector3 listenerPosition) = 0;
};

}  // namespace qm
