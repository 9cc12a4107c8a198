#include "platform/render/DynamicResolution.h"

#include <algorithm>

namespace qm {
namespace {

// Over the budget by more than this share of it: a step down.
constexpr double kOver = 1.05;
// Under this share of the budget: room enough for a step up.
constexpr double kRoom = 0.75;
constexpr int kLongestProbeWait = 3600;

}  // namespace

DynamicResolution::DynamicResolution(Limits limits) : limits_(limits) {
    Reset();
}

void DynamicResolution::Reset() {
    share_ = 1;
    window_.clear();
    quietFrames_ = 0;
    probeAfter_ = limits_.firstProbe;
    probing_ = false;
}

float DynamicResolution::AddFrame(double frameMs) {
    window_.push_back(frameMs);
    if (static_cast<int>(window_.size()) < limits_.window) return share_;
    std::nth_element(window_.begin(), window_.begin() + window_.size() / 2, window_.end());
    const double median = window_[window_.size() / 2];
    window_.clear();
    const float floor = std::clamp(limits_.floor, 0.1f, 1.0f);
    if (median > limits_.budgetMs * kOver) {
        if (probing_) probeAfter_ = std::min(probeAfter_ * 2, kLongestProbeWait);
        probing_ = false;
        quietFrames_ = 0;
        share_ = std::max(floor, share_ - limits_.step);
        return share_;
    }
    if (probing_) {  // the try held: the next one waits as long as the first
        probing_ = false;
        probeAfter_ = limits_.firstProbe;
    }
    quietFrames_ += limits_.window;
    const bool room = median < limits_.budgetMs * kRoom;
    if (share_ < 1 && (room || quietFrames_ >= probeAfter_)) {
        probing_ = !room;
        quietFrames_ = 0;
        share_ = std::min(1.0f, share_ + limits_.step);
    }
    return share_;
}

}  // namespace qm
