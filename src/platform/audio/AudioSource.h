#pragma once
// A place sounds come from: one main clip (Play, Stop, loop) and any number of
// one-shot effects over it. IsPlaying holds while any of them still sounds. A spatial
// source sounds from its object's place (softer with distance, muffled by what lies
// between it and the listener); a flat one (music, the interface) is the same everywhere.
#include <memory>
#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace qm {

// Which of the player's volumes a source follows.
enum class SoundChannel { Effects, Music, Interface, Count };

class AudioSource : public Component {
    QM_COMPONENT(AudioSource)
public:
    void Reflect(Fields& f) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    std::string clip;  // resource path of the main clip
    float volume = 1;
    bool loop = false;
    bool playOnAwake = false;
    bool spatial = true;
    SoundChannel channel = SoundChannel::Effects;
    float minDistance = 1;   // full volume up to here
    float maxDistance = 30;  // no softer beyond this

    void SetClip(std::shared_ptr<AudioClip> c);
    void SetClip(const std::string& resourcePath);
    const std::shared_ptr<AudioClip>& Clip();

    void Play();
    void PlayOneShot(std::shared_ptr<AudioClip> c, float volumeScale = 1);
    void PlayOneShot(const std::string& resourcePath, float volumeScale = 1);
    void Stop();
    bool IsPlaying() const;
    void SetVolume(float v);

    // How muffled it is where the listener stands: 0 in the open, 1 through the whole
    // house. Set by the audio system's occlusion (a few times a second) or by hand.
    float Occlusion() const { return occlusion_; }
    void SetOcclusion(float amount);

private:
    friend class AudioSystem;
    float occlusion_ = 0;
    double occlusionAge_ = 1e9;  // seconds since the occlusion was last worked out
    Vector3 lastPosition_;
    bool placed_ = false;  // lastPosition_ holds a place
    std::shared_ptr<AudioClip> loaded_;
    std::string loadedPath_;
    int mainVoice_ = 0;
};

}  // namespace qm
