#include <gtest/gtest.h>

#include "platform/core/FrameProfile.h"

namespace qm {
namespace {

// A frame's parts add up under their names, move to LastFrame when the frame ends, and the
// run's report gives the percentiles of the frame times and each part's mean.
TEST(FrameProfileTest, PartsAddUpPerFrameAndTheReportSumsTheRun) {
    FrameProfile::Reset();
    for (int f = 1; f <= 100; ++f) {
        FrameProfile::AddTime("render: shadow map", 1.0);
        FrameProfile::AddTime("render: shadow map", 0.5);  // a second light's map
        FrameProfile::AddCount("render: draw calls", 40);
        { FrameProfile::Scope timed("render: interface"); }
        FrameProfile::EndFrame(f);  // 1 .. 100 ms
    }
    ASSERT_EQ(FrameProfile::LastFrame().size(), 3u);
    EXPECT_DOUBLE_EQ(FrameProfile::LastFrame()[0].ms, 1.5);
    EXPECT_EQ(FrameProfile::LastFrame()[1].count, 40);
    EXPECT_GE(FrameProfile::LastFrame()[2].ms, 0);
    EXPECT_EQ(FrameProfile::FrameCount(), 100);
    EXPECT_DOUBLE_EQ(FrameProfile::LastFrameMs(), 100);
    const std::string report = FrameProfile::Report();
    EXPECT_NE(report.find("frames 100: median 51.00 ms, 99th percentile 99.00 ms, longest 100.00 ms"),
              std::string::npos)
        << report;
    EXPECT_NE(report.find("render: shadow map        1.500 ms a frame"), std::string::npos) << report;
    EXPECT_NE(report.find("render: draw calls     40.0 a frame"), std::string::npos) << report;
    FrameProfile::Reset();
    EXPECT_EQ(FrameProfile::FrameCount(), 0);
}

}  // namespace
}  // namespace qm
