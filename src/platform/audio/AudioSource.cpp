#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Fields.h"
#include "platform/core/Log.h"

namespace qm {

QM_ENUM_NAMES(SoundChannel, {{"Effects", 0}, {"Music", 1}, {"Interface", 2}});

REGISTER_COMPONENT(AudioSource);

void AudioSource::Reflect(Fields& f) {
    f("clip", clip);
    f("volume", volume);
    f("loop", loop);
    f("playOnAwake", playOnAwake);
    f("spatial", spatial);
    f("channel", channel);
    f("minDistance", minDistance);
    f("maxDistance", maxDistance);
}

void AudioSource::Awake() {
    if (!clip.empty()) SetClip(clip);
}

void AudioSource::OnEnable() {
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() {
    if (auto* s = AudioSystem::GetOrNull()) s->StopAll(this);
    mainVoice_ = 0;
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> c) {
    loaded_ = std::move(c);
    clip = loadedPath_ = loaded_ ? loaded_->Name() : std::string();
}

void AudioSource::SetClip(const std::string& path) {
    clip = loadedPath_ = path;
    loaded_ = path.empty() ? nullptr : AudioClip::Load(path);
}

const std::shared_ptr<AudioClip>& AudioSource::Clip() {
    if (clip != loadedPath_) SetClip(clip);
    return loaded_;
}

void AudioSource::Play() {
    auto* s = AudioSystem::Get();
    if (!s) return;
    if (mainVoice_) s->StopVoice(mainVoice_);
    mainVoice_ = 0;
    if (const auto& c = Clip()) mainVoice_ = s->Start(this, c, loop, volume);
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> c, float volumeScale) {
    auto* s = AudioSystem::Get();
    if (!s || !c || !IsActiveAndEnabled()) return;
    s->Start(this, std::move(c), false, volume * volumeScale);
}

void AudioSource::PlayOneShot(const std::string& path, float volumeScale) {
    PlayOneShot(AudioClip::Load(path), volumeScale);
}

void AudioSource::Stop() {
    if (auto* s = AudioSystem::Get()) s->StopAll(this);
    mainVoice_ = 0;
}

bool AudioSource::IsPlaying() const {
    auto* s = AudioSystem::Get();
    return s && s->IsPlaying(this);
}

void AudioSource::SetVolume(float v) {
    volume = v;
    if (auto* s = AudioSystem::Get(); s && mainVoice_) s->SetVoiceVolume(mainVoice_, v);
}

void AudioSource::SetOcclusion(float amount) {
    occlusion_ = std::clamp(std::isfinite(amount) ? amount : 0.0f, 0.0f, 1.0f);
    occlusionAge_ = 0;
}

}  // namespace qm
