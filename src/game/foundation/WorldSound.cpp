#include "game/foundation/WorldSound.h"

#include "game/foundation/MyConstants.h"
#include "game/foundation/SettingsMy.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Node.h"
#include "platform/core/SceneObject.h"

namespace qm {

namespace {

std::shared_ptr<AudioClip> EffectClip(Clips clip) {
    if (auto it = MyConstants::AudioClips.find(clip); it != MyConstants::AudioClips.end() && it->second)
        return it->second;
    return AudioClip::Load(std::string("Sounds/") + ClipName(clip));
}

// With the effects off nothing plays, but the captions are still told what would have.
void StartSilent(AudioSource& source, const std::shared_ptr<AudioClip>& clip, float volumeScale) {
    if (!clip || !source.IsActiveAndEnabled()) return;
    if (auto* audio = AudioSystem::GetOrNull()) audio->StartSilent(source, clip, source.volume * volumeScale);
}

}  // namespace

AudioSource& WorldSound::SourceOf(SceneObject& at) {
    if (auto* own = at.GetComponent<AudioSource>()) return *own;
    // One under it that can sound (a bolt hidden once open cannot).
    if (auto* under = at.GetComponentInChildren<AudioSource>(); under && under->IsActiveAndEnabled())
        return *under;
    return *at.AddComponent<AudioSource>();
}

void WorldSound::Play(SceneObject& at, Clips clip) {
    if (clip == Clips::None) return;
    PlayOneShot(SourceOf(at), EffectClip(clip));
}

void WorldSound::PlayOneShot(AudioSource& source, const std::string& clip, float volumeScale) {
    if (clip.empty()) return;
    PlayOneShot(source, AudioClip::Load(clip), volumeScale);
}

void WorldSound::PlayOneShot(AudioSource& source, const std::shared_ptr<AudioClip>& clip, float volumeScale) {
    if (!SettingsMy::Sounds()) return StartSilent(source, clip, volumeScale);
    if (!clip || !source.IsActiveAndEnabled()) return;
    source.PlayOneShot(clip, volumeScale);  // the audio system reports it on the trace
}

void WorldSound::Play(AudioSource& source) {
    const std::shared_ptr<AudioClip>& clip = source.Clip();
    if (!clip) return;
    if (!SettingsMy::Sounds()) return StartSilent(source, clip, 1);
    source.Play();
}

}  // namespace qm
