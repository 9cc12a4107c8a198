#pragma once
// The short code the loading screen shows for support requests: the device's model name in
// Base32, letters, digits and spaces only.
#include <string>
#include <string_view>

namespace qm {

struct DeviceCode {
    static std::string For(std::string_view modelName);
};

}  // namespace qm
