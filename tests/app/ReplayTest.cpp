// --record and --replay: a windowed run of the first chapter, played by a script at the
// window's own frame times, replays headless to the same trace event for event; a replay
// that goes another way says on which frame.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/storage/PlayerPrefs.h"
#include "support/RunCommand.h"
#include "support/TempDir.h"

namespace {

using Result = qm::test::CommandResult;

Result RunGame(const std::string& args) {
    return qm::test::RunCommand(std::string(QM_BIN_DIR) + "/quillmoor " + args + " 2>&1");
}

std::vector<std::string> Lines(const std::string& path) {
    std::vector<std::string> out;
    std::ifstream in(path);
    for (std::string l; std::getline(in, l);) out.push_back(l);
    return out;
}

void Write(const std::string& path, const std::vector<std::string>& lines) {
    std::ofstream out(path);
    for (const std::string& l : lines) out << l << "\n";
}

// The first day after the neighbour came out once: through the hole under the fence, a look
// round, a tap on the screen, then a run across the yard until he catches the player.
constexpr const char* kChapterOneRun =
    "0     axis Vertical 0.5\n"
    "11    press Crouch\n"
    "11    axis Vertical 0.3\n"
    "11.2  axis Horizontal -0.5\n"
    "24.6  axis Horizontal 0\n"
    "24.6  axis Vertical 0.5\n"
    "26.6  press Crouch\n"
    "27    axis Horizontal_M 3\n"
    "27.5  axis Horizontal_M -3\n"
    "28    axis Horizontal_M 0\n"
    "28.2  pointer 0 down 500 200\n"
    "28.4  pointer 0 move 520 210\n"
    "28.5  pointer 0 up 520 210\n"
    "28.6  key W down\n"
    "28.6  key LeftShift down\n";

struct ReplayTest : ::testing::Test {
    static inline qm::test::TempDir* dir = nullptr;
    static inline bool recorded = false;

    // One windowed run for the suite: the recording and its trace.
    static void SetUpTestSuite() {
        dir = new qm::test::TempDir;
        if (!std::getenv("DISPLAY")) return;
        std::ofstream(dir->File("run.txt")) << kChapterOneRun;
        // The saved game both runs start from (the played one moves on as it is played).
        ASSERT_TRUE(qm::PlayerPrefs::Open(dir->File("start.sqlite")));
        qm::PlayerPrefs::SetInt("CurrentQuest", 3);
        qm::PlayerPrefs::SetInt("currentChapter", 1);
        qm::PlayerPrefs::Close();
        std::filesystem::create_directory(dir->File("played"));
        std::filesystem::copy_file(dir->File("start.sqlite"), dir->File("played/prefs.sqlite"));
        Result r = RunGame("--scene SimpleGameLevel --width 640 --height 360 --frames 2700 --input-script " +
                           dir->File("run.txt") + " --record " + dir->File("run.rec") + " --events " +
                           dir->File("run.jsonl") + " --data-dir " + dir->File("played"));
        ASSERT_EQ(r.code, 0) << r.out;
        recorded = true;
    }
    static void TearDownTestSuite() {
        delete dir;
        dir = nullptr;
    }
    void SetUp() override {
        if (!std::getenv("DISPLAY")) {
            if (std::getenv("QM_REQUIRE_DISPLAY")) FAIL() << "no display, but the test run asked for one";
            GTEST_SKIP() << "no display";
        }
        ASSERT_TRUE(recorded);
    }
    // A replay from the same saved game the recording started from.
    Result Replay(const std::string& recording, const std::string& extra = "") {
        qm::test::TempDir data;
        std::filesystem::copy_file(dir->File("start.sqlite"), data.File("prefs.sqlite"));
        return RunGame("--replay " + recording + " --replay-check " + dir->File("run.jsonl") +
                       " --data-dir " + data.Path() + " " + extra);
    }
};

// The changed replay: another input from frame 1500 on (a look to the side) stands for a
// changed build. The check names the first frame where the two runs' traces part.
TEST_F(ReplayTest, AWindowedRunReplaysHeadlessToTheSameTraceAndAChangedOneSaysWhereItParts) {
    std::vector<std::string> recording = Lines(dir->File("run.rec"));
    ASSERT_GE(recording.size(), 6u);
    EXPECT_EQ(recording[4], "screen 640 360");
    const std::vector<std::string> trace = Lines(dir->File("run.jsonl"));
    std::string all;
    for (const std::string& l : trace) all += l + "\n";
    ASSERT_NE(all.find("\"windowed\":true"), std::string::npos);
    ASSERT_NE(all.find("\"event\":\"player_caught\""), std::string::npos) << "the run should end in a catch";

    qm::test::TempDir out;
    Result r = Replay(dir->File("run.rec"), "--events " + out.File("replayed.jsonl"));
    ASSERT_EQ(r.code, 0) << r.out;
    EXPECT_NE(r.out.find("replay: the same trace, " + std::to_string(trace.size()) + " events"),
              std::string::npos)
        << r.out;
    // Event for event, but for the window the recorded run had.
    const std::vector<std::string> replayed = Lines(out.File("replayed.jsonl"));
    ASSERT_EQ(replayed.size(), trace.size());
    for (size_t i = 1; i < trace.size(); ++i) ASSERT_EQ(replayed[i], trace[i]) << "event " << i;

    int frame = 0;
    for (size_t i = 0; i < recording.size(); ++i) {
        if (recording[i].rfind("frame ", 0) != 0 || ++frame != 1500) continue;
        recording.insert(recording.begin() + static_cast<long>(i) + 1, "look 40 0");
        break;
    }
    Write(out.File("changed.rec"), recording);
    r = Replay(out.File("changed.rec"));
    ASSERT_EQ(r.code, 1) << r.out;
    const auto at = r.out.find("replay: the traces part at frame ");
    ASSERT_NE(at, std::string::npos) << r.out;
    const int parted = std::atoi(r.out.c_str() + at + 33);
    EXPECT_GE(parted, 1500) << r.out;
    EXPECT_LT(parted, 2700) << r.out;
}

TEST(ReplayFile, ABrokenRecordingOrAClashingOptionIsOneLineAndExitCodeTwo) {
    qm::test::TempDir dir;
    Result r = RunGame("--headless --scene Demo --frames 20 --record " + dir.File("demo.rec") + " --events " +
                       dir.File("demo.jsonl") + " --data-dir " + dir.Path());
    ASSERT_EQ(r.code, 0) << r.out;
    std::vector<std::string> recording = Lines(dir.File("demo.rec"));
    recording.insert(recording.begin() + 6, "key NoSuchKey 1");
    Write(dir.File("broken.rec"), recording);
    const std::string check = " --replay-check " + dir.File("demo.jsonl") + " --data-dir " + dir.Path();
    const struct {
        std::string args, says;
    } cases[] = {
        {"--replay " + dir.File("broken.rec") + check, "broken.rec:7: unknown key NoSuchKey"},
        {"--replay " + dir.File("demo.rec") + " --scene Demo" + check, "drop --scene"},
        {"--replay " + dir.File("nowhere.rec") + check, "recording not found"},
        {"--replay-check " + dir.File("demo.jsonl"), "--replay-check needs --replay"},
    };
    for (const auto& c : cases) {
        r = RunGame(c.args);
        EXPECT_EQ(r.code, 2) << c.args;
        EXPECT_NE(r.out.find(c.says), std::string::npos) << r.out;
    }
    r = RunGame("--replay " + dir.File("demo.rec") + check);
    EXPECT_EQ(r.code, 0) << r.out;
}

}  // namespace
