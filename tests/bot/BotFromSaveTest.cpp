// quillmoor-bot started from a prepared game (--from-save): chapter 3 as a saved game resumes
// it, in the basement at quest 8 (the second level always starts there).
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "support/RunCommand.h"
#include "support/TempDir.h"

namespace {

using Result = qm::test::CommandResult;

// The 2>&1 folds the bot's error stream into the captured text, so r.out holds a refusal as well
// as a summary. Nothing quotes args, so the paths put into it must hold no spaces.
Result RunBot(const std::string& args) {
    return qm::test::RunCommand(std::string(QM_BOT_BIN) + " " + args + " 2>&1");
}

// The leading space keeps a longer name with the same ending from matching, and the 2 skips that
// space and the equals sign. A missing field gives -1, which fails a lower bound such as 8.
int Field(const std::string& out, const std::string& name) {
    const auto at = out.find(" " + name + "=");
    return at == std::string::npos ? -1 : std::atoi(out.c_str() + at + name.size() + 2);
}

TEST(BotFromSave, AChapterThreeSaveStartsInTheBasement) {
    qm::test::TempDir dir;
    Result r = RunBot("--seed 2 --minutes 1 --data-dir " + dir.Path() + " --events " +
                      dir.File("events.jsonl") + " --from-save " + QM_TEST_FIXTURES + "/bot/chapter3");
    ASSERT_EQ(r.code, 0) << r.out;
    EXPECT_GE(Field(r.out, "last_quest"), 8) << r.out;
    std::ifstream in(dir.File("events.jsonl"));
    std::stringstream trace;
    trace << in.rdbuf();
    const std::string t = trace.str();
    EXPECT_EQ(t.find("\"event\":\"policy_accepted\""), std::string::npos) << "the save has accepted it";
    for (const char* seen : {"\"event\":\"scene_loaded\",\"name\":\"Level_2\"",
                             "\"event\":\"quest_start\",\"quest\":8", "\"event\":\"inventory_rebuilt\""})
        EXPECT_NE(t.find(seen), std::string::npos) << seen;
}

TEST(BotFromSave, AFolderThatIsNoSaveIsOneLineAndExitCodeTwo) {
    qm::test::TempDir dir;
    // The stream is a temporary, so the file is written and closed before the bot runs.
    std::ofstream(dir.File("prefs.txt")) << "CurrentQuest eleven\n";
    for (const std::string& from : {dir.File("missing"), dir.Path()}) {
        Result r = RunBot("--data-dir " + dir.File("data") + " --from-save " + from);
        EXPECT_EQ(r.code, 2) << from << ": " << r.out;
        // rfind from position 0 is a prefix test: nothing, on either stream, may come before the
        // refusal.
        EXPECT_EQ(r.out.rfind("quillmoor-bot: --from-save ", 0), 0u) << r.out;
    }
}

}  // namespace
