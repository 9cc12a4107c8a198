#include "game/foundation/AudioController.h"

#include "game/foundation/MyConstants.h"
#include "game/foundation/SceneSingleton.h"
#include "game/foundation/SettingsMy.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/EventTrace.h"
#include "platform/core/Fields.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"

namespace qm {

REGISTER_COMPONENT(AudioController);

Ref<AudioController> AudioController::Instance;

namespace {

constexpr const char* kStateNames[] = {"Menu", "Day", "Night", "HouseNight", "Basement"};
constexpr int kLastClip = static_cast<int>(Clips::Leverarm);

std::string_view FileStem(std::string_view path) {
    size_t slash = path.rfind('/');
    if (slash != std::string_view::npos) path.remove_prefix(slash + 1);
    size_t dot = path.rfind('.');
    if (dot != std::string_view::npos) path = path.substr(0, dot);
    return path;
}

}  // namespace

void AudioController::Reflect(Fields& f) {
    f("mainSounds", mainSounds);
    f("mainSource", mainSource);
    f("interfaceSource", interfaceSource);
    f("SoundSources", SoundSources);
    f("clips", clips);
}

void AudioController::Awake() {
    if (!SceneSingleton::Claim(Instance, *this, SecondCopy::RemovesItsObject)) return;
    SceneSingleton::KeepAcrossLoads(*this);
    if (SoundSources.size() < 2)
        Log::Error("AudioController: needs two effect sources in SoundSources, has " +
                   std::to_string(SoundSources.size()) + "; effects that find no free source are dropped");
    BuildEffectMap();
}

void AudioController::OnDestroy() {
    SceneSingleton::Release(Instance, *this);
}

Clips AudioController::ClipFromName(std::string_view name) {
    for (int i = 1; i <= kLastClip; ++i)
        if (name == ClipName(static_cast<Clips>(i))) return static_cast<Clips>(i);
    return Clips::None;
}

void AudioController::BuildEffectMap() {
    MyConstants::AudioClips.clear();
    for (const std::string& path : clips) {
        Clips c = ClipFromName(FileStem(path));
        if (c == Clips::None) {
            Log::Error("AudioController: clip '" + path + "' is not named after a sound effect; left out");
            continue;
        }
        if (MyConstants::AudioClips.count(c)) {
            Log::Error("AudioController: a second clip for '" + std::string(ClipName(c)) + "' ('" + path +
                       "'); the first one stays");
            continue;
        }
        MyConstants::AudioClips[c] = AudioClip::Load(path);
    }
    MyConstants::AudioClips[Clips::None] = nullptr;
}

AudioSource* AudioController::Source(size_t i) const {
    return i < SoundSources.size() ? SoundSources[i].Get() : nullptr;
}

void AudioController::PlaySound(Clips clip) {
    if (!SettingsMy::Sounds()) return;
    auto it = MyConstants::AudioClips.find(clip);
    if (it == MyConstants::AudioClips.end() || !it->second) return;
    if (clip == Clips::Button && interfaceSource) {
        interfaceSource->PlayOneShot(it->second);
        return;
    }
    AudioSource* first = Source(0);
    AudioSource* target = first && !first->IsPlaying() ? first : Source(1);
    if (!target) target = first;
    if (target) target->PlayOneShot(it->second);
}

void AudioController::PlayTrapSound(const std::shared_ptr<AudioClip>& audioClip) {
    if (!SettingsMy::Sounds() || !audioClip) return;
    AudioSource* second = Source(1);
    if (!second || second->IsPlaying()) return;
    second->PlayOneShot(audioClip);
}

void AudioController::SetMusic(GameState state) {
    const int i = static_cast<int>(state);
    if (i < 0 || i > static_cast<int>(GameState::Basement)) {
        Log::Error("AudioController: no music for game state " + std::to_string(i));
        return;
    }
    state_ = state;
    if (!mainSource) {
        Log::Error("AudioController: no mainSource; the music stays silent");
        return;
    }
    if (static_cast<size_t>(i) < mainSounds.size()) {
        mainSource->SetClip(mainSounds[i]);
    } else {
        Log::Error(std::string("AudioController: mainSounds has no clip for ") + kStateNames[i]);
        return;
    }
    mainSource->loop = true;
    mainSource->Play();
    EventTrace::Emit("music", {{"state", kStateNames[i]}, {"playing", true}});
}

void AudioController::PlayMusic(bool play) {
    if (!mainSource) return;
    if (play == mainSource->IsPlaying()) return;
    if (play)
        mainSource->Play();
    else
        mainSource->Stop();
    EventTrace::Emit("music", {{"state", kStateNames[static_cast<int>(state_)]}, {"playing", play}});
}

void AudioController::Play(Clips clip) {
    if (AudioController* a = Instance.Get()) a->PlaySound(clip);
}

}  // namespace qm
