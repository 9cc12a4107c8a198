#include "platform/core/FrameRate.h"

#include "platform/core/EventTrace.h"

namespace qm {

void FrameRate::SetTarget(int framesPerSecond) {
    const int target = framesPerSecond > 0 ? framesPerSecond : kUncapped;
    if (target == target_) return;
    target_ = target;
    EventTrace::Emit("frame_rate_cap", {{"target", target_}});
}

}  // namespace qm
