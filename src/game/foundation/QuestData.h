#pragma once
// The texts of one quest of the chain.
#include <string>

namespace qm {

struct QuestData {
    std::string Name;         // fixed English, not shown
    std::string Description;  // the task text, in the current language
    std::string Hint;         // fixed English, not shown
    std::string Objective;    // fixed English, not shown
};

}  // namespace qm
