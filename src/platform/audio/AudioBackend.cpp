#include "platform/audio/AudioBackend.h"

#include <SDL.h>

namespace qm {
namespace {

class NullBackend final : public AudioBackend {
public:
    const char* Name() const override { return "null"; }
    int Play(AudioClip&, bool, float, const VoicePlacement&) override { return -1; }
    void Stop(int) override {}
    void SetVolume(int, float) override {}
};

}  // namespace

std::unique_ptr<AudioBackend> AudioBackend::CreateNull() {
    return std::make_unique<NullBackend>();
}

std::unique_ptr<AudioBackend> AudioBackend::CreateDevice(std::string* whyNot) {
    auto fail = [&](std::string why) -> std::unique_ptr<AudioBackend> {
        if (whyNot) *whyNot = std::move(why);
        return nullptr;
    };
    // With no output device, opening the default one makes ALSA print its whole failed
    // configuration search on stderr. SDL lists the devices quietly, so ask it first. A
    // driver that cannot list them (-1) still gets its try, and so does one chosen by hand.
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        return fail(std::string("no audio driver: ") + SDL_GetError());
    const char* driver = SDL_GetCurrentAudioDriver();
    const std::string driverName = driver ? driver : "no driver";
    const int devices = SDL_GetNumAudioDevices(0);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    if (devices == 0 && !SDL_getenv("SDL_AUDIODRIVER") && !SDL_getenv("ALSOFT_DRIVERS"))
        return fail("no audio output device (" + driverName + ")");
    return CreateOpenAl(whyNot);
}

}  // namespace qm
