// OpenAL Soft: a pool of sources, each with a low-pass filter for occlusion; the listener
// on the player's camera. Positions are the engine's (x right, y up, z forward); OpenAL
// looks down -z, so z changes sign on the way in.
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <AL/efx.h>

#include <algorithm>
#include <array>

#include "platform/audio/AudioBackend.h"
#include "platform/core/Log.h"

namespace qm {
namespace {

constexpr int kVoices = 32;

void SetVector(ALuint source, ALenum what, Vector3 v) {
    alSource3f(source, what, v.x, v.y, -v.z);
}

// The device and its context; buffers made on it hold it weakly, so a clip outliving the
// backend (clips are cached for the run) neither frees into a closed device nor is reused
// on the next one.
struct Device {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    ~Device() {
        alcMakeContextCurrent(nullptr);
        if (context) alcDestroyContext(context);
        if (device) alcCloseDevice(device);
    }
};

struct Buffer {
    std::weak_ptr<Device> owner;
    ALuint id = 0;
    ~Buffer() {
        if (auto d = owner.lock()) alDeleteBuffers(1, &id);
    }
};

struct Efx {
    LPALGENFILTERS genFilters = nullptr;
    LPALDELETEFILTERS deleteFilters = nullptr;
    LPALFILTERI filteri = nullptr;
    LPALFILTERF filterf = nullptr;
    bool Loaded() const { return genFilters && deleteFilters && filteri && filterf; }
};

ALenum FormatOf(const AudioClip& clip) {
    if (clip.Channels() == 1) return clip.BitsPerSample() == 8 ? AL_FORMAT_MONO8 : AL_FORMAT_MONO16;
    if (clip.Channels() == 2) return clip.BitsPerSample() == 8 ? AL_FORMAT_STEREO8 : AL_FORMAT_STEREO16;
    return 0;
}

class OpenAlBackend final : public AudioBackend {
public:
    OpenAlBackend(std::shared_ptr<Device> device, Efx efx) : device_(std::move(device)), efx_(efx) {
        alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
        alGenSources(kVoices, sources_.data());
        if (efx_.Loaded()) {
            efx_.genFilters(kVoices, filters_.data());
            for (ALuint f : filters_) efx_.filteri(f, AL_FILTER_TYPE, AL_FILTER_LOWPASS);
        }
        defer_ = reinterpret_cast<LPALDEFERUPDATESSOFT>(alGetProcAddress("alDeferUpdatesSOFT"));
        process_ = reinterpret_cast<LPALPROCESSUPDATESSOFT>(alGetProcAddress("alProcessUpdatesSOFT"));
    }
    ~OpenAlBackend() override {
        alSourceStopv(kVoices, sources_.data());
        for (ALuint s : sources_) alSourcei(s, AL_BUFFER, 0);
        alDeleteSources(kVoices, sources_.data());
        if (efx_.Loaded()) efx_.deleteFilters(kVoices, filters_.data());
    }
    const char* Name() const override { return "OpenAL Soft"; }

    int Play(AudioClip& clip, bool loop, float volume, const VoicePlacement& at) override {
        const ALuint buffer = BufferOf(clip);
        if (!buffer) return -1;
        const int voice = FreeVoice();
        if (voice < 0) return -1;
        const ALuint s = sources_[static_cast<size_t>(voice)];
        alSourceStop(s);
        alSourcei(s, AL_BUFFER, static_cast<ALint>(buffer));
        alSourcei(s, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
        gains_[static_cast<size_t>(voice)] = volume;
        Place(voice, at);
        alSourcePlay(s);
        return voice;
    }

    void Stop(int voice) override {
        if (!Valid(voice)) return;
        const ALuint s = sources_[static_cast<size_t>(voice)];
        alSourceStop(s);
        alSourcei(s, AL_BUFFER, 0);
    }

    void SetVolume(int voice, float volume) override {
        if (!Valid(voice)) return;
        gains_[static_cast<size_t>(voice)] = volume;
        ApplyGain(voice);
    }

    void Place(int voice, const VoicePlacement& at) override {
        if (!Valid(voice)) return;
        const ALuint s = sources_[static_cast<size_t>(voice)];
        placements_[static_cast<size_t>(voice)] = at;
        if (at.positional) {
            alSourcei(s, AL_SOURCE_RELATIVE, AL_FALSE);
            SetVector(s, AL_POSITION, at.position);
            SetVector(s, AL_VELOCITY, at.velocity);
            alSourcef(s, AL_REFERENCE_DISTANCE, at.referenceDistance);
            alSourcef(s, AL_MAX_DISTANCE, at.maxDistance);
            alSourcef(s, AL_ROLLOFF_FACTOR, 1);
        } else {
            // Flat: at the listener, never fading.
            alSourcei(s, AL_SOURCE_RELATIVE, AL_TRUE);
            alSource3f(s, AL_POSITION, 0, 0, 0);
            alSource3f(s, AL_VELOCITY, 0, 0, 0);
            alSourcef(s, AL_ROLLOFF_FACTOR, 0);
        }
        ApplyGain(voice);
    }

    void PlaceListener(const ListenerPlacement& ears) override {
        if (defer_) defer_();
        alListener3f(AL_POSITION, ears.position.x, ears.position.y, -ears.position.z);
        alListener3f(AL_VELOCITY, ears.velocity.x, ears.velocity.y, -ears.velocity.z);
        const ALfloat orientation[6] = {ears.forward.x, ears.forward.y, -ears.forward.z,
                                        ears.up.x,      ears.up.y,      -ears.up.z};
        alListenerfv(AL_ORIENTATION, orientation);
        pending_ = true;
    }

    bool SetHrtf(bool on) override {
        auto reset =
            reinterpret_cast<LPALCRESETDEVICESOFT>(alcGetProcAddress(device_->device, "alcResetDeviceSOFT"));
        if (!reset || !alcIsExtensionPresent(device_->device, "ALC_SOFT_HRTF")) return false;
        const ALCint attributes[] = {ALC_HRTF_SOFT, on ? ALC_TRUE : ALC_FALSE, 0};
        if (!reset(device_->device, attributes)) return false;
        ALCint status = 0;
        alcGetIntegerv(device_->device, ALC_HRTF_SOFT, 1, &status);
        return (status == ALC_TRUE) == on;
    }

    void Commit() override {
        if (pending_ && process_) process_();
        pending_ = false;
    }

private:
    bool Valid(int voice) const { return voice >= 0 && voice < kVoices; }

    int FreeVoice() const {
        for (int i = 0; i < kVoices; ++i) {
            ALint state = AL_STOPPED;
            alGetSourcei(sources_[static_cast<size_t>(i)], AL_SOURCE_STATE, &state);
            if (state != AL_PLAYING && state != AL_PAUSED) return i;
        }
        return -1;
    }

    // The occlusion is a low-pass on the direct sound where EFX is there, else only gain.
    void ApplyGain(int voice) {
        const auto i = static_cast<size_t>(voice);
        const VoicePlacement& at = placements_[i];
        const ALuint s = sources_[i];
        if (efx_.Loaded()) {
            alSourcef(s, AL_GAIN, std::max(gains_[i], 0.0f));
            efx_.filterf(filters_[i], AL_LOWPASS_GAIN, std::clamp(at.occlusionGain, 0.0f, 1.0f));
            efx_.filterf(filters_[i], AL_LOWPASS_GAINHF, std::clamp(at.occlusionHighGain, 0.0f, 1.0f));
            // A source copies its filter when given it, so it is given again after each change.
            alSourcei(s, AL_DIRECT_FILTER, static_cast<ALint>(filters_[i]));
        } else {
            alSourcef(s, AL_GAIN, std::max(gains_[i] * at.occlusionGain, 0.0f));
        }
    }

    ALuint BufferOf(AudioClip& clip) {
        auto* held = static_cast<Buffer*>(clip.backendData.get());
        if (held && held->owner.lock() == device_) return held->id;
        const ALenum format = FormatOf(clip);
        if (!format || clip.SampleByteCount() == 0) return 0;
        auto buffer = std::make_shared<Buffer>();
        alGetError();
        alGenBuffers(1, &buffer->id);
        alBufferData(buffer->id, format, clip.SampleBytes(), static_cast<ALsizei>(clip.SampleByteCount()),
                     clip.Frequency());
        if (alGetError() != AL_NO_ERROR) {
            alDeleteBuffers(1, &buffer->id);
            Log::Warn("sound " + clip.Name() + " does not load into OpenAL");
            clip.backendData = nullptr;
            return 0;
        }
        buffer->owner = device_;
        clip.backendData = buffer;
        return buffer->id;
    }

    std::shared_ptr<Device> device_;
    Efx efx_;
    std::array<ALuint, kVoices> sources_{};
    std::array<ALuint, kVoices> filters_{};
    std::array<float, kVoices> gains_{};
    std::array<VoicePlacement, kVoices> placements_{};
    LPALDEFERUPDATESSOFT defer_ = nullptr;
    LPALPROCESSUPDATESSOFT process_ = nullptr;
    bool pending_ = false;
};

}  // namespace

std::unique_ptr<AudioBackend> AudioBackend::CreateOpenAl(std::string* whyNot) {
    auto fail = [&](std::string why) -> std::unique_ptr<AudioBackend> {
        if (whyNot) *whyNot = std::move(why);
        return nullptr;
    };
    auto device = std::make_shared<Device>();
    device->device = alcOpenDevice(nullptr);
    if (!device->device) return fail("OpenAL found no output device");
    // HRTF stays off until the settings ask for it: on speakers it only colours the sound.
    std::array<ALCint, 3> attributes = {0, 0, 0};
    if (alcIsExtensionPresent(device->device, "ALC_SOFT_HRTF")) attributes = {ALC_HRTF_SOFT, ALC_FALSE, 0};
    device->context = alcCreateContext(device->device, attributes.data());
    if (!device->context || !alcMakeContextCurrent(device->context))
        return fail("OpenAL did not start its mixer");
    Efx efx;
    if (alcIsExtensionPresent(device->device, "ALC_EXT_EFX")) {
        efx.genFilters = reinterpret_cast<LPALGENFILTERS>(alGetProcAddress("alGenFilters"));
        efx.deleteFilters = reinterpret_cast<LPALDELETEFILTERS>(alGetProcAddress("alDeleteFilters"));
        efx.filteri = reinterpret_cast<LPALFILTERI>(alGetProcAddress("alFilteri"));
        efx.filterf = reinterpret_cast<LPALFILTERF>(alGetProcAddress("alFilterf"));
    }
    if (!efx.Loaded()) Log::Info("OpenAL without EFX: occluded sounds are only quieter, not muffled");
    return std::make_unique<OpenAlBackend>(std::move(device), efx);
}

}  // namespace qm
