#include "game/world/MechanismSound.h"

#include <string>

#include "game/foundation/AudioController.h"
#include "game/foundation/MyConstants.h"
#include "game/foundation/SettingsMy.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/SceneObject.h"

namespace qm {

void MechanismSound::Play(SceneObject& from, Clips clip) {
    if (clip == Clips::None || !SettingsMy::Sounds()) return;
    // The audio controller plays effects where there is one; a level run alone plays its own.
    if (AudioController::Instance) {
        AudioController::Play(clip);
        return;
    }
    std::shared_ptr<AudioClip> c;
    if (auto it = MyConstants::AudioClips.find(clip); it != MyConstants::AudioClips.end())
        c = it->second;
    else
        c = AudioClip::Load(std::string("Sounds/") + ClipName(clip));
    if (!c) return;
    auto* source = from.GetComponent<AudioSource>();
    if (!source) source = from.AddComponent<AudioSource>();
    source->PlayOneShot(c);
}

}  // namespace qm
