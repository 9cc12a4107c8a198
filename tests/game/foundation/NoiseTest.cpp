#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/foundation/Noise.h"
#include "game/foundation/PlayerBody.h"
#include "platform/core/Engine.h"
#include "platform/core/EventTrace.h"
#include "platform/core/LevelContext.h"

namespace qm {
namespace {

// The player's meter and the neighbour's ear, as the funnel reaches them.
struct Meter : PlayerBody {
    std::vector<int> shown;
    Node* BodyNode() const override { return nullptr; }
    bool ChapterComplete() const override { return false; }
    bool InDangerousZone() const override { return false; }
    void DisableControl() override {}
    void DisableCollisionCapsule() override {}
    void LookAlong(Vector3) override {}
    Vector3 LookDirection() const override { return {0, 0, 1}; }
    void SetNoiseLevel(int level) override { shown.push_back(level); }
};

struct Ear : NoiseHearing {
    std::vector<int> heard;
    void HearNoise(Vector3, int level) override { heard.push_back(level); }
};

// Every source takes the same road: the meter (as that source shows it), the ear, the trace.
TEST(ReportNoise, EverySourceReachesTheMeterTheNeighbourAndTheTrace) {
    struct Case {
        NoiseSource source;
        int level;
        std::vector<int> meter;
        const char* line;
    } cases[] = {
        {NoiseSource::Step, 1, {1}, R"("level":1,"source":"step","position":[1,2,3])"},
        {NoiseSource::Landing, 2, {2}, R"("level":2,"source":"landing")"},
        {NoiseSource::Glass, 3, {3}, R"("level":3,"source":"glass")"},
        {NoiseSource::Camera, 3, {3}, R"("level":3,"source":"camera")"},
        {NoiseSource::Drone, 3, {3}, R"("level":3,"source":"drone")"},
        {NoiseSource::Trap, 3, {2}, R"("level":3,"source":"trap")"},     // the meter shows 2 while it blares
        {NoiseSource::Impact, 2, {}, R"("level":2,"source":"impact")"},  // not the player's doing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(NoiseSourceName(c.source));
        Engine engine;
        Meter meter;
        Ear ear;
        engine.Context().Provide<PlayerBody>(meter);
        engine.Context().Provide<NoiseHearing>(ear);
        EventTrace::Capture();
        ReportNoise(engine.Context(), {1, 2, 3}, c.level, c.source);
        const std::vector<std::string> lines = EventTrace::Captured();
        EventTrace::Close();
        EXPECT_EQ(meter.shown, c.meter);
        EXPECT_EQ(ear.heard, std::vector<int>{c.level});
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find(R"("event":"noise")"), std::string::npos) << lines[0];
        EXPECT_NE(lines[0].find(c.line), std::string::npos) << lines[0];
    }
}

TEST(ReportNoise, AnImpactNamesWhatHitAndANoiseWithNobodyToHearItIsStillTraced) {
    Engine engine;  // no player, no neighbour
    EventTrace::Capture();
    const NoiseImpact impact{"Bottle", 4.0f};
    ReportNoise(engine.Context(), {0, 0, 0}, 2, NoiseSource::Impact, &impact);
    const std::vector<std::string> lines = EventTrace::Captured();
    EventTrace::Close();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find(R"("source":"impact","object":"Bottle","speed":4,)"), std::string::npos)
        << lines[0];
}

}  // namespace
}  // namespace qm
