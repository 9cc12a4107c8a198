#pragma once
// Reading the captured event trace: how many lines of one event hold a piece of text.
#include <cstddef>
#include <string>
#include <string_view>

#include "platform/core/EventTrace.h"

namespace qm::test {

inline std::size_t CountTraced(std::string_view event, std::string_view with = {}) {
    const std::string tag = "\"event\":\"" + std::string(event) + "\"";
    std::size_t n = 0;
    for (const std::string& line : EventTrace::Captured())
        n += line.find(tag) != std::string::npos && line.find(with) != std::string::npos;
    return n;
}

inline bool Traced(std::string_view event, std::string_view with = {}) {
    return CountTraced(event, with) > 0;
}

}  // namespace qm::test
