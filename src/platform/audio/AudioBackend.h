#pragma once
// Where sounds are heard. The audio system decides what plays, for how long and where; a
// backend only makes it audible, so the null backend behaves the same for game logic.
#include <memory>
#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/core/Math.h"

namespace qm {

// Where a voice sounds from. A flat voice (music, the interface) is heard the same in both
// ears at any listener; a positional one from its place, fading with distance and muffled
// by what lies between it and the listener.
struct VoicePlacement {
    bool positional = false;
    Vector3 position;
    Vector3 velocity;             // units a second, for the pitch shift of a passing sound
    float referenceDistance = 1;  // full volume up to here, then inverse distance
    float maxDistance = 30;       // no softer beyond this
    float occlusionGain = 1;      // 1 in the open
    float occlusionHighGain = 1;  // the low-pass: 1 in the open, near 0 behind thick walls
};

// The one pair of ears, in world space.
struct ListenerPlacement {
    Vector3 position;
    Vector3 forward = Vector3::Forward();
    Vector3 up = Vector3::Up();
    Vector3 velocity;
};

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual const char* Name() const = 0;
    // A device voice id, or -1 when it could not be played.
    virtual int Play(AudioClip& clip, bool loop, float volume, const VoicePlacement& at) = 0;
    virtual void Stop(int voice) = 0;
    virtual void SetVolume(int voice, float volume) = 0;
    virtual void Place(int /*voice*/, const VoicePlacement& /*at*/) {}
    virtual void PlaceListener(const ListenerPlacement& /*ears*/) {}
    // The frame's placements are done: they take effect together.
    virtual void Commit() {}
    // Head-related filtering for headphones; false when the device cannot do it.
    virtual bool SetHrtf(bool /*on*/) { return false; }

    // OpenAL Soft on the default device, after SDL found one (so a machine without sound
    // stays quiet on stderr); null, with the reason in `whyNot`, when there is none.
    static std::unique_ptr<AudioBackend> CreateDevice(std::string* whyNot = nullptr);
    // OpenAL Soft on whatever its configuration names (ALSOFT_CONF: tests render to a file).
    static std::unique_ptr<AudioBackend> CreateOpenAl(std::string* whyNot = nullptr);
    static std::unique_ptr<AudioBackend> CreateNull();
};

}  // namespace qm
