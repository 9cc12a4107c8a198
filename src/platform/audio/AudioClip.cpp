#include "platform/audio/AudioClip.h"

#include <cstring>
#include <map>

#include "platform/core/Log.h"
#include "platform/io/Resources.h"

namespace qm {
namespace {
std::map<std::string, std::shared_ptr<AudioClip>, std::less<>>& Cache() {
    static std::map<std::string, std::shared_ptr<AudioClip>, std::less<>> c;
    return c;
}
uint32_t U32(const uint8_t* p) {
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
uint16_t U16(const uint8_t* p) {
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}
}  // namespace

std::shared_ptr<AudioClip> AudioClip::FromWav(std::string name, std::vector<uint8_t> b, std::string* error) {
    auto fail = [&](const char* why) -> std::shared_ptr<AudioClip> {
        if (error) *error = why;
        return nullptr;
    };
    if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0 || std::memcmp(b.data() + 8, "WAVE", 4) != 0)
        return fail("not a RIFF WAVE file");
    int channels = 0, rate = 0, bits = 0;
    uint32_t dataBytes = 0;
    size_t dataOffset = 0;
    bool haveFmt = false, haveData = false;
    for (size_t p = 12; p + 8 <= b.size();) {
        const uint32_t size = U32(&b[p + 4]);
        if (std::memcmp(&b[p], "fmt ", 4) == 0 && p + 8 + 16 <= b.size()) {
            if (U16(&b[p + 8]) != 1) return fail("only PCM WAV is supported");
            channels = U16(&b[p + 10]);
            rate = static_cast<int>(U32(&b[p + 12]));
            bits = U16(&b[p + 22]);
            haveFmt = true;
        } else if (std::memcmp(&b[p], "data", 4) == 0) {
            dataBytes = static_cast<uint32_t>(std::min<size_t>(size, b.size() - p - 8));
            dataOffset = p + 8;
            haveData = true;
        }
        p += 8 + size + (size & 1);
    }
    if (!haveFmt || !haveData || channels <= 0 || rate <= 0 || (bits != 8 && bits != 16))
        return fail("WAV without a usable fmt and data chunk");
    auto c = std::make_shared<AudioClip>();
    c->name_ = std::move(name);
    c->frequency_ = rate;
    c->channels_ = channels;
    c->length_ = static_cast<float>(dataBytes) / static_cast<float>(channels * (bits / 8) * rate);
    c->bits_ = bits;
    c->dataOffset_ = dataOffset;
    c->dataBytes_ = dataBytes - dataBytes % static_cast<uint32_t>(channels * (bits / 8));
    c->bytes_ = std::move(b);
    return c;
}

std::shared_ptr<AudioClip> AudioClip::Silent(std::string name, float seconds) {
    auto c = std::make_shared<AudioClip>();
    c->name_ = std::move(name);
    c->length_ = seconds;
    c->frequency_ = 22050;
    c->channels_ = 1;
    return c;
}

std::shared_ptr<AudioClip> AudioClip::FromSamples(std::string name, int frequency,
                                                  const std::vector<int16_t>& samples) {
    auto c = std::make_shared<AudioClip>();
    c->name_ = std::move(name);
    c->frequency_ = frequency;
    c->channels_ = 1;
    c->length_ = static_cast<float>(samples.size()) / static_cast<float>(frequency);
    c->bytes_.resize(samples.size() * 2);
    for (size_t i = 0; i < samples.size(); ++i) {
        const auto u = static_cast<uint16_t>(samples[i]);
        c->bytes_[2 * i] = static_cast<uint8_t>(u & 0xff);
        c->bytes_[2 * i + 1] = static_cast<uint8_t>(u >> 8);
    }
    c->dataBytes_ = c->bytes_.size();
    return c;
}

std::shared_ptr<AudioClip> AudioClip::Load(std::string_view path) {
    auto& cache = Cache();
    if (auto it = cache.find(path); it != cache.end()) return it->second;
    std::shared_ptr<AudioClip> clip;
    if (auto bytes = Resources::LoadBytes(path)) {
        std::string err;
        clip = FromWav(std::string(path), std::move(*bytes), &err);
        if (!clip) Log::Warn("sound " + std::string(path) + ": " + err);
    } else {
        Log::Warn("sound not found: " + std::string(path));
    }
    cache.emplace(std::string(path), clip);
    return clip;
}

void AudioClip::ClearCache() {
    Cache().clear();
}

}  // namespace qm
