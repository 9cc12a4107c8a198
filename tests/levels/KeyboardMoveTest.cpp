// The keyboard player in the first level: W alone walks with quiet (level 1) steps, Shift held
// runs with loud (level 2) ones, and "Always run" turns the two round.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/EventTrace.h"
#include "platform/input/Input.h"
#include "support/LevelLoad.h"
#include "support/LevelSession.h"

using namespace qm;

namespace {

// The levels of the step noises in the trace lines (the first step out of a standstill may
// be a walk's).
std::set<int> StepLevels(const std::vector<std::string>& lines) {
    std::set<int> levels;
    for (const std::string& l : lines) {
        if (l.find("\"noise\"") == std::string::npos || l.find("\"source\":\"step\"") == std::string::npos)
            continue;
        const size_t at = l.find("\"level\":");
        if (at != std::string::npos) levels.insert(l[at + 8] - '0');
    }
    return levels;
}

TEST(KeyboardMove, WWalksQuietlyShiftRunsAndAlwaysRunTurnsThemRound) {
    struct Case {
        bool shift, alwaysRun;
        int stepLevel;
    };
    for (const Case c :
         {Case{false, false, 1}, Case{true, false, 2}, Case{false, true, 2}, Case{true, true, 1}}) {
        SCOPED_TRACE(std::string(c.shift ? "Shift" : "no Shift") + (c.alwaysRun ? ", always run" : ""));
        test::LevelSession session;
        Engine engine;
        ASSERT_TRUE(test::LoadSavedGame(engine, ConstNames::LEVEL_1, {1, 1}));
        engine.StepFrames(2);
        Input::keyboardAlwaysRuns = c.alwaysRun;
        EventTrace::Capture();
        Input::SetKeyState(Key::W, true);
        Input::SetKeyState(Key::LeftShift, c.shift);
        engine.StepFrames(3 * 60);
        Input::SetKeyState(Key::W, false);
        Input::SetKeyState(Key::LeftShift, false);
        const std::set<int> levels = StepLevels(EventTrace::Captured());
        EventTrace::Close();
        Input::keyboardAlwaysRuns = false;
        ASSERT_FALSE(levels.empty()) << "no steps";
        EXPECT_EQ(*levels.rbegin(), c.stepLevel) << "the loudest step";
    }
}

}  // namespace
