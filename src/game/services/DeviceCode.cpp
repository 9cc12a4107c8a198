#include "game/services/DeviceCode.h"

#include <cctype>

#include "game/services/Base32.h"
#include "platform/core/Log.h"

namespace qm {

std::string DeviceCode::For(std::string_view modelName) {
    const std::string encoded = Base32::EncodeAsBase32String(modelName, true);
    std::string code;
    for (char c : encoded)
        if (std::isalnum(static_cast<unsigned char>(c)) || std::isspace(static_cast<unsigned char>(c)))
            code += c;
    Log::Info("device code " + code + " is the model \"" + Base32::DecodeFromBase32String(code) + "\"");
    return code;
}

}  // namespace qm
