// The numbers a scene may hold.
#include <cmath>
#include <cstdio>
#include <limits>

#include "platform/io/SceneBuild.h"
#include "platform/io/SceneFile.h"

namespace qm::scene_file {

// A whole number in int range, judged on the 64-bit value it was written as (a number past
// 2^63 is only readable unsigned; cut to int first, 2^32 + 5 would pass as 5).
bool WholeInt(const json& j, int& out) {
    if (j.is_number_unsigned()) {
        const uint64_t x = j.get<uint64_t>();
        if (x > uint64_t(std::numeric_limits<int>::max())) return false;
        out = static_cast<int>(x);
        return true;
    }
    if (!j.is_number_integer()) return false;
    const int64_t x = j.get<int64_t>();
    if (x < std::numeric_limits<int>::min() || x > std::numeric_limits<int>::max()) return false;
    out = static_cast<int>(x);
    return true;
}

// Numbers a scene may hold, refused rather than clamped (a file that says 3.4e38 is broken,
// not meant): the levels measure some hundred metres, and past a million units a float
// keeps no centimetres, so physics and the renderer would go wrong without a word.
constexpr double kMaxMagnitude = SceneFile::kMaxMagnitude;

// Fields of these names are extents (a box's size, a radius, a height): never below 0.
bool IsExtent(const char* name) {
    const std::string_view n = name;
    return n == "size" || n == "radius" || n == "height";
}

// Why the number x may not stand in the scene, or an empty string when it may.
std::string NumberProblem(double x, bool extent) {
    if (!std::isfinite(x) || std::fabs(x) > kMaxMagnitude) {
        char buf[64];
        std::snprintf(buf, sizeof buf, "%g is out of range (at most %g either way)", x, kMaxMagnitude);
        return buf;
    }
    if (extent && x < 0) {
        char buf[64];
        std::snprintf(buf, sizeof buf, "%g is negative; a size is 0 or more", x);
        return buf;
    }
    return {};
}

}  // namespace qm::scene_file
