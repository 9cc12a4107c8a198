#pragma once
// The game's music by game state and its short effects by name, on two effect sources.
// One instance for the whole run; it survives scene changes.
#include <string>
#include <vector>

#include "game/foundation/Enums.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace qm {

class AudioClip;
class AudioSource;

class AudioController : public Component {
    QM_COMPONENT(AudioController)
public:
    static Ref<AudioController> Instance;

    // Music clips (resource paths) by GameState: menu, day, night, house at night, basement.
    std::vector<std::string> mainSounds;
    Ref<AudioSource> mainSource;
    Ref<AudioSource> interfaceSource;  // the buttons' clicks, at the interface's volume
    // At least two effect sources; the second takes what the first is busy with.
    std::vector<Ref<AudioSource>> SoundSources;
    // Effect clips (resource paths) whose file names are Clips names ("Sounds/DoorOpen").
    std::vector<std::string> clips;

    void Reflect(Fields& f) override;
    void Awake() override;
    void OnDestroy() override;

    void PlaySound(Clips clip);
    void PlayTrapSound(const std::shared_ptr<AudioClip>& audioClip);
    void SetMusic(GameState state);
    void PlayMusic(bool play);

    // The Clips value whose name is `name`; None for "None" or any name that is not one.
    static Clips ClipFromName(std::string_view name);
    // PlaySound on the running instance; nothing when there is none.
    static void Play(Clips clip);

private:
    void BuildEffectMap();
    AudioSource* Source(size_t i) const;
    GameState state_ = GameState::Menu;
};

}  // namespace qm
