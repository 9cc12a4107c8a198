#pragma once
// The one way a noise happens: a footstep, a landing, a thrown thing's impact, a broken
// pane, a camera's or a drone's alarm, a blaring sound trap. ReportNoise shows it on the
// player's meter (PlayerBody), lets the neighbour weigh it (NoiseHearing) and writes its
// `noise` line on the trace, in that order, for every source.
#include <string_view>

#include "platform/core/Math.h"

namespace qm {

class LevelContext;

enum class NoiseSource { Step, Landing, Impact, Glass, Camera, Drone, Trap };

// The neighbour's hearing, above the modules that make noise: he provides it in the
// level's context. Without him nobody listens.
class NoiseHearing {
public:
    virtual ~NoiseHearing() = default;
    // A noise of `level` (0 silent .. 3 very loud) at `at`.
    virtual void HearNoise(Vector3 at, int level) = 0;
};

// What an impact adds to its trace line: the object that hit and how fast.
struct NoiseImpact {
    std::string_view object;
    float speed = 0;
};

// Reports a noise of `level` (0 silent .. 3 very loud) at `at`. The meter follows the
// source: an impact leaves it as it is, a sound trap shows 2 while the neighbour hears 3,
// every other source shows its level.
void ReportNoise(const LevelContext& context, Vector3 at, int level, NoiseSource source,
                 const NoiseImpact* impact = nullptr);

// The trace's name of a source ("step", "landing", "impact", "glass", "camera", "drone", "trap").
const char* NoiseSourceName(NoiseSource source);

}  // namespace qm
