#include "platform/render/OutlinePass.h"

#include <cmath>
#include <numbers>

#include "platform/core/Time.h"

namespace qm {

float OutlinePass::Strength(float seconds) {
    const float wave = 0.5f + 0.5f * std::sin(2 * std::numbers::pi_v<float> * kBlinksPerSecond * seconds);
    return kLowest + (1 - kLowest) * wave;
}

float OutlinePass::Strength() {
    return Strength(Time::time);
}

}  // namespace qm
