#pragma once
// Sounds of things in the world, each from a source at its thing's place, so they are
// heard from where they happen (the interface's and the player's own sounds go through
// AudioController's shared sources instead). They play only while sound effects are on,
// and every one started is reported as `sound`. With the effects off each is still started
// silently (the audio system tells its observers, the captions, and plays nothing).
#include <memory>
#include <string>

#include "game/foundation/Enums.h"

namespace qm {

class AudioClip;
class AudioSource;
class SceneObject;

struct WorldSound {
    // The object's own source: on it, else the first active one under it; one is added on
    // the object when it has neither.
    static AudioSource& SourceOf(SceneObject& at);
    // The effect `clip` once from `at`'s own source: the designer's clip of that name
    // (AudioController's map), else the file "Sounds/<name>". Clips::None plays nothing.
    static void Play(SceneObject& at, Clips clip);
    // A clip once from `source`; an empty path or a missing file plays nothing.
    static void PlayOneShot(AudioSource& source, const std::string& clip, float volumeScale = 1);
    static void PlayOneShot(AudioSource& source, const std::shared_ptr<AudioClip>& clip,
                            float volumeScale = 1);
    // The source's own clip from its start, looping when the source loops.
    static void Play(AudioSource& source);
};

}  // namespace qm
