#pragma once
// Seedable random source shared by the game.
#include <cstdint>

namespace qm {

class Random {
public:
    static void InitState(uint64_t seed);
    // Inclusive of both ends.
    static float Range(float minInclusive, float maxInclusive);
    // Exclusive of the top; returns min when max <= min.
    static int Range(int minInclusive, int maxExclusive);
    static float Value();  // [0, 1]
};

}  // namespace qm
