#pragma once
#include <cstdint>

namespace qm {

// Holder of the block axis; the nested name is part of the level file's type names.
class BlockOrientation {
public:
    enum class Orientation : int32_t { Horizontal = 0, Vertical = 1 };
};

}  // namespace qm
