#pragma once
// The text table of one language file.
#include <cstdint>
#include <string>
#include <vector>

#include "game/foundation/TextKeyValue.h"

namespace qm {

struct Lang {
    std::string languageString;  // the language's own name, from "LANG"
    int32_t languageID = 0;      // index in the language list, from "ID"
    std::vector<TextKeyValue> textKeyValueList;
};

}  // namespace qm
