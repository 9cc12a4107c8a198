#pragma once
// Keeps every playing sound and its clock (unscaled time, so a paused game still hears
// its music) and hands the sounds to a backend: OpenAL Soft or null. Spatial sources are
// placed at their objects every frame, heard from the enabled AudioListener; their
// occlusion is asked of the SoundOcclusion set here, a few sources a frame.
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"

namespace qm {

class AudioListener;
class AudioSource;
class SoundObserver;
class SoundOcclusion;
struct StartedSound;

class AudioSystem : public EngineSystem {
public:
    // How often a playing source's occlusion is worked out again.
    static constexpr double kOcclusionPeriod = 0.25;

    explicit AudioSystem(std::unique_ptr<AudioBackend> backend);
    ~AudioSystem() override;

    // The running engine's audio system; a missing one is reported (InstallEngineSystems adds it).
    static AudioSystem* Get();
    // The same, quietly null when there is none.
    static AudioSystem* GetOrNull();

    void BeginFrame() override;
    void EndFrame() override;
    void OnObjectDestroying(SceneObject& o) override;
    const char* BackendName() const { return backend_->Name(); }

    // Voices (used by AudioSource).
    int Start(AudioSource* owner, std::shared_ptr<AudioClip> clip, bool loop, float volume);
    void StopVoice(int id);
    void StopAll(AudioSource* owner);
    bool IsPlaying(const AudioSource* owner) const;
    bool IsVoicePlaying(int id) const;
    void SetVoiceVolume(int id, float volume);
    // Applies the listener's global volume to every voice.
    void RefreshVolumes();
    // The player's volume of a channel, 0 to 1, over the listener's.
    void SetChannelVolume(SoundChannel channel, float volume);
    float ChannelVolume(SoundChannel channel) const { return channelVolume_[static_cast<size_t>(channel)]; }
    size_t VoiceCount() const { return voices_.size(); }

    // The ears: the last enabled listener (used by AudioListener).
    void AddListener(AudioListener* listener);
    void RemoveListener(AudioListener* listener);
    // Whoever works out occlusion; null (the default) leaves every sound in the open.
    void SetOcclusion(SoundOcclusion* occlusion) { occlusion_ = occlusion; }
    void ClearOcclusion(const SoundOcclusion* occlusion);
    // Those told of every spatial sound started (the trace is told beside them).
    void AddObserver(SoundObserver* observer);
    void RemoveObserver(SoundObserver* observer);
    // A sound that would have started at `volume` had the game's effects been on: occlusion
    // and loudness are worked out as for a real one and the observers told, marked silent;
    // nothing plays and nothing goes on the trace.
    void StartSilent(AudioSource& owner, const std::shared_ptr<AudioClip>& clip, float volume);
    // Where the ears are, once a listener has placed them.
    bool EarsPlaced() const { return earsPlaced_; }
    const ListenerPlacement& Ears() const { return ears_; }
    // Head-related filtering for headphones (off by default); false when the device has none.
    bool SetHrtf(bool on);
    bool Hrtf() const { return hrtf_; }

    // What plays now and how it reaches the listener, on any backend.
    struct Heard {
        std::string clip;
        const AudioSource* source;
        bool positional;
        Vector3 position;
        Vector3 velocity;  // what shifts the pitch of a sound going by
        float gain;        // volume, listener volume, distance and occlusion together
        float occlusion;   // 0 in the open, 1 fully muffled
    };
    std::vector<Heard> Playing() const;

    // The distance fall-off OpenAL applies (inverse distance, clamped), and what an
    // occlusion amount does to a sound's loudness and to its highs.
    static float DistanceGain(float distance, float referenceDistance, float maxDistance);
    static float OcclusionGain(float occlusion);
    static float OcclusionHighGain(float occlusion);

private:
    struct Voice {
        int id;
        AudioSource* owner;
        std::shared_ptr<AudioClip> clip;
        bool loop;
        float volume;
        SoundChannel channel = SoundChannel::Effects;
        double elapsed = 0;
        int device = -1;
        VoicePlacement at;
    };
    void Release(Voice& v);
    float HeardGain(const Voice& v) const;
    float ListenerVolume() const;
    float Loudness(const Voice& v, float volume) const;  // with the listener's and the channel's
    bool Positional(const AudioSource* owner) const;
    void PlaceListener(double dt);
    void TrackSources(double dt);
    void RefreshOcclusion(double dt);
    VoicePlacement PlacementOf(const AudioSource& owner) const;
    void ReportStart(const Voice& v) const;
    void AskOcclusion(AudioSource& owner);

    std::unique_ptr<AudioBackend> backend_;
    std::vector<Voice> voices_;
    std::vector<AudioListener*> listeners_;
    std::vector<AudioSource*> sources_;  // the spatial owners of playing voices, this frame
    SoundOcclusion* occlusion_ = nullptr;
    std::vector<SoundObserver*> observers_;
    ListenerPlacement ears_;
    bool earsPlaced_ = false;
    bool hrtf_ = false;
    int nextId_ = 1;
    float channelVolume_[static_cast<size_t>(SoundChannel::Count)] = {1, 1, 1};
};

}  // namespace qm
