// quillmoor-bot from a fresh data folder: through the policy window, the menu and the
// loading screen, quests 0 to 10 played from what the trace and the HUD show.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "support/RunCommand.h"
#include "support/TempDir.h"

namespace {

using Result = qm::test::CommandResult;

Result RunBot(const std::string& args) {
    return qm::test::RunCommand(std::string(QM_BIN_DIR) + "/quillmoor-bot " + args + " 2>&1");
}

int Field(const std::string& out, const std::string& name) {
    const auto at = out.find(" " + name + "=");
    return at == std::string::npos ? -1 : std::atoi(out.c_str() + at + name.size() + 2);
}

TEST(BotCli, FromAFreshDataFolderItPlaysThroughQuestTen) {
    qm::test::TempDir dir;
    // Fourteen minutes of game time: seed 1 has finished quest 10 after some twelve, through
    // the night's house and the basement with the neighbour about (what comes after is not
    // this test's: a catch there may send it back to the basement's start).
    Result r =
        RunBot("--seed 1 --minutes 14 --data-dir " + dir.Path() + " --events " + dir.File("events.jsonl"));
    ASSERT_EQ(r.code, 0) << r.out;
    ASSERT_NE(r.out.find("bot: seed=1 "), std::string::npos) << r.out;
    EXPECT_GE(Field(r.out, "last_quest"), 8) << r.out;
    std::ifstream in(dir.File("events.jsonl"));
    std::stringstream trace;
    trace << in.rdbuf();
    const std::string t = trace.str();
    for (const char* seen :
         {"\"event\":\"policy_accepted\"", "\"event\":\"new_game\"", "\"event\":\"level_entered\"",
          "\"event\":\"chapter_start\",\"chapter\":2", "\"event\":\"quest_finish\",\"quest\":10"})
        EXPECT_NE(t.find(seen), std::string::npos) << seen;
}

TEST(BotCli, AnOptionItDoesNotKnowIsOneLineAndExitCodeTwo) {
    for (const char* args : {"--frobnicate", "--seed", "--minutes 0", "--seed x"}) {
        Result r = RunBot(args);
        EXPECT_EQ(r.code, 2) << args;
        EXPECT_EQ(r.out.rfind("quillmoor-bot: ", 0), 0u) << r.out;
    }
}

}  // namespace
