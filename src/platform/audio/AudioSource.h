#pragma once
// A place sounds come from: one main clip (Play, Stop, loop) and any number of
// one-shot effects over it. IsPlaying holds while any of them still sounds.
#include <memory>
#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"

namespace qm {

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

    void SetClip(std::shared_ptr<AudioClip> c);
    void SetClip(const std::string& resourcePath);
    const std::shared_ptr<AudioClip>& Clip();

    void Play();
    void PlayOneShot(std::shared_ptr<AudioClip> c, float volumeScale = 1);
    void PlayOneShot(const std::string& resourcePath, float volumeScale = 1);
    void Stop();
    bool IsPlaying() const;
    void SetVolume(float v);

private:
    std::shared_ptr<AudioClip> loaded_;
    std::string loadedPath_;
    int mainVoice_ = 0;
};

}  // namespace qm
