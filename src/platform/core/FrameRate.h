#pragma once
// The frame rate the windowed loop holds itself to: it waits out the rest of each frame's
// share of a second. Headless runs step a fixed time and never wait.
namespace qm {

class FrameRate {
public:
    static constexpr int kUncapped = 0;

    // Frames a second, or kUncapped; a negative value is taken as kUncapped.
    static void SetTarget(int framesPerSecond);
    static int Target() { return target_; }
    // The shortest time a frame may take, in seconds; 0 when uncapped.
    static double MinimumFrameSeconds() { return target_ > 0 ? 1.0 / target_ : 0.0; }

private:
    static inline int target_ = kUncapped;
};

}  // namespace qm
