#pragma once
// Dynamic resolution: the share of the quality's resolution the world is drawn at, lowered when
// frames run over their budget and raised again when they have room, never below a floor.
// Steps are taken on the median of a window of frames, so one slow frame moves nothing; with the
// swap waiting for the display's refresh a frame never shows its room, so after a quiet spell
// at a lowered share one step up is tried, and taken back (with a longer wait before the next
// try) when the frames go over again.
#include <vector>

namespace qm {

class DynamicResolution {
public:
    // The lowest share of the quality's resolution the world is ever drawn at.
    static constexpr float kFloor = 0.7f;

    struct Limits {
        double budgetMs = 1000.0 / 60;  // a frame's budget
        float floor = kFloor;
        float step = 0.05f;    // the share moves in these steps
        int window = 30;       // frames a step is judged on
        int firstProbe = 120;  // quiet frames at a lowered share before a step up is tried
    };

    DynamicResolution() = default;
    explicit DynamicResolution(Limits limits);

    // One frame's time; the share the next frame is drawn at.
    float AddFrame(double frameMs);
    float Share() const { return share_; }
    // Back to the whole resolution (a new level, the setting turned off).
    void Reset();

private:
    Limits limits_;
    float share_ = 1;
    std::vector<double> window_;
    int quietFrames_ = 0;
    int probeAfter_ = 0;    // quiet frames before the next step up is tried
    bool probing_ = false;  // the last step up was a try, not a sign of room
};

}  // namespace qm
