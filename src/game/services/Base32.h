#pragma once
// RFC 4648 Base32 (alphabet A-Z 2-7, pad "="), and the device code built from it.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qm {

class Base32 {
public:
    static constexpr const char* Alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZ234567";
    static constexpr char Pad = '=';

    static std::string ToBase32String(const std::vector<uint8_t>& input, bool addPadding);
    static std::string EncodeAsBase32String(std::string_view input, bool addPadding);
    // Lower case and a missing "=" tail are accepted. Text with a character outside the
    // alphabet decodes to nothing (and is logged) rather than to made-up bytes.
    static std::vector<uint8_t> ToByteArray(std::string_view input);
    static std::string DecodeFromBase32String(std::string_view input);
};

// The short code the loading screen shows for support: the device model in Base32
// with only letters, digits and white space kept.
std::string DeviceCode(std::string_view deviceModel);

}  // namespace qm
