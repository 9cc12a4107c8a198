#include <gtest/gtest.h>

#include "platform/render/DynamicResolution.h"

namespace qm::test {
namespace {

// Feeds `frames` frames of `ms` each and returns the share after them.
float Feed(DynamicResolution& d, int frames, double ms) {
    for (int i = 0; i < frames; ++i) d.AddFrame(ms);
    return d.Share();
}

}  // namespace

TEST(DynamicResolutionTest, FollowsTheFrameTimeBetweenTheFloorAndTheWhole) {
    DynamicResolution d;
    EXPECT_FLOAT_EQ(Feed(d, 29, 40), 1) << "a step waits for a whole window of frames";
    EXPECT_FLOAT_EQ(Feed(d, 1, 40), 0.95f);
    EXPECT_FLOAT_EQ(Feed(d, 30 * 50, 40), DynamicResolution::kFloor) << "never under the floor";
    EXPECT_FLOAT_EQ(Feed(d, 30 * 50, 5), 1) << "room to spare brings the whole resolution back";
    EXPECT_FLOAT_EQ(Feed(d, 30 * 50, 5), 1) << "and never more";
}

TEST(DynamicResolutionTest, OneSlowFrameInAWindowMovesNothing) {
    DynamicResolution d;
    for (int w = 0; w < 20; ++w) {
        d.AddFrame(200);
        Feed(d, 29, 10);
    }
    EXPECT_FLOAT_EQ(d.Share(), 1);
}

// With the swap waiting for the display, frames at the budget show no room: after a quiet spell
// one step up is tried; when it goes over it is taken back and the next try waits twice as long.
TEST(DynamicResolutionTest, AtTheDisplaysRateAStepUpIsTriedAndTakenBack) {
    DynamicResolution::Limits limits;
    DynamicResolution d(limits);
    Feed(d, 30, 30);
    ASSERT_FLOAT_EQ(d.Share(), 0.95f);
    const double atRate = limits.budgetMs;  // neither over nor with room
    EXPECT_FLOAT_EQ(Feed(d, limits.firstProbe - 30, atRate), 0.95f);
    EXPECT_FLOAT_EQ(Feed(d, 30, atRate), 1) << "tried after the quiet spell";
    EXPECT_FLOAT_EQ(Feed(d, 30, 30), 0.95f) << "taken back when over";
    EXPECT_FLOAT_EQ(Feed(d, 2 * limits.firstProbe - 30, atRate), 0.95f) << "the next try waits longer";
    EXPECT_FLOAT_EQ(Feed(d, 30, atRate), 1);
    d.Reset();
    EXPECT_FLOAT_EQ(d.Share(), 1);
}

TEST(DynamicResolutionTest, AFloorOutOfRangeIsHeldToATenth) {
    DynamicResolution::Limits limits;
    limits.floor = -3;
    DynamicResolution d(limits);
    EXPECT_FLOAT_EQ(Feed(d, 30 * 100, 100), 0.1f);
}

}  // namespace qm::test
