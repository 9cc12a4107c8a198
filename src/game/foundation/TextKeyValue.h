#pragma once
// One entry of a language table.
#include <string>

namespace qm {

struct TextKeyValue {
    std::string key;
    std::string value;
};

}  // namespace qm
