#pragma once
// A sound loaded from a WAV resource ("Sounds/DoorOpen"). Its length is known from the
// file itself, so playing state is the same with or without a sound device.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace qm {

class AudioClip {
public:
    // Cached by path; null (warned once per path) when missing or not a PCM WAV file.
    static std::shared_ptr<AudioClip> Load(std::string_view resourcePath);
    static std::shared_ptr<AudioClip> FromWav(std::string name, std::vector<uint8_t> bytes,
                                              std::string* error);
    // A silent clip of a given length (tests and placeholders).
    static std::shared_ptr<AudioClip> Silent(std::string name, float seconds);
    // A mono 16-bit clip made from samples (tests and benchmarks).
    static std::shared_ptr<AudioClip> FromSamples(std::string name, int frequency,
                                                  const std::vector<int16_t>& samples);
    static void ClearCache();

    const std::string& Name() const { return name_; }
    float Length() const { return length_; }
    int Frequency() const { return frequency_; }
    int Channels() const { return channels_; }
    int BitsPerSample() const { return bits_; }
    // The whole file, for the device backend to decode.
    const std::vector<uint8_t>& FileBytes() const { return bytes_; }
    // The PCM samples inside the file (empty for a silent clip).
    const uint8_t* SampleBytes() const { return bytes_.data() + dataOffset_; }
    size_t SampleByteCount() const { return dataBytes_; }

    // Backend data (the device's decoded chunk), freed with the clip.
    std::shared_ptr<void> backendData;

private:
    std::string name_;
    std::vector<uint8_t> bytes_;
    float length_ = 0;
    int frequency_ = 0, channels_ = 0, bits_ = 16;
    size_t dataOffset_ = 0, dataBytes_ = 0;
};

}  // namespace qm
