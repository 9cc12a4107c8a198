#include "game/foundation/Noise.h"

#include <optional>

#include "game/foundation/PlayerBody.h"
#include "platform/core/EventTrace.h"
#include "platform/core/LevelContext.h"

namespace qm {

namespace {

constexpr int kTrapMeterLevel = 2;

// What the player's meter shows for a noise, or nothing when it stays as it was.
std::optional<int> MeterLevel(NoiseSource source, int level) {
    switch (source) {
        case NoiseSource::Impact:
            return std::nullopt;  // a thrown thing's doing, not his
        case NoiseSource::Trap:
            return kTrapMeterLevel;
        default:
            return level;
    }
}

}  // namespace

const char* NoiseSourceName(NoiseSource source) {
    switch (source) {
        case NoiseSource::Step:
            return "step";
        case NoiseSource::Landing:
            return "landing";
        case NoiseSource::Impact:
            return "impact";
        case NoiseSource::Glass:
            return "glass";
        case NoiseSource::Camera:
            return "camera";
        case NoiseSource::Drone:
            return "drone";
        case NoiseSource::Trap:
            return "trap";
    }
    return "unknown";
}

void ReportNoise(const LevelContext& context, Vector3 at, int level, NoiseSource source,
                 const NoiseImpact* impact) {
    if (const std::optional<int> meter = MeterLevel(source, level))
        if (PlayerBody* player = context.GetOrNull<PlayerBody>()) player->SetNoiseLevel(*meter);
    if (NoiseHearing* neighbour = context.GetOrNull<NoiseHearing>()) neighbour->HearNoise(at, level);
    const char* name = NoiseSourceName(source);
    if (impact)
        EventTrace::Emit("noise", {{"level", level},
                                   {"source", name},
                                   {"object", impact->object},
                                   {"speed", impact->speed},
                                   {"position", at}});
    else
        EventTrace::Emit("noise", {{"level", level}, {"source", name}, {"position", at}});
}

}  // namespace qm
