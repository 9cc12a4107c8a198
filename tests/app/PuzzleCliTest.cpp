#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

struct Result {
    std::string out, err;
    int code = -1;
};

std::string Slurp(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
}

class PuzzleCliTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir =
            fs::temp_directory_path() /
            ("qm-puzzle-cli-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
             "-" + std::to_string(::getpid()));  // other checkouts may run the same test at once
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // Runs the command with args (already quoted) and optional standard input.
    Result Run(const std::string& args, const std::string& input = "") {
        std::ofstream(dir / "in.txt") << input;
        std::string cmd = std::string("'") + QM_BIN_DIR + "/quillmoor-puzzle' " + args + " <'" +
                          (dir / "in.txt").string() + "' >'" + (dir / "out.txt").string() + "' 2>'" +
                          (dir / "err.txt").string() + "'";
        int status = std::system(cmd.c_str());
        Result r;
        r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        r.out = Slurp(dir / "out.txt");
        r.err = Slurp(dir / "err.txt");
        return r;
    }
    fs::path dir;
};

TEST_F(PuzzleCliTest, SolvesTheHardPuzzleInFiftyOneMoves) {
    Result r = Run("solve --board 'BCDDE./BCF.EG/B.FAAG/HHHI.G/..JIKK/LLJMM.'");
    ASSERT_EQ(r.code, 0) << r.err;
    std::istringstream lines(r.out);
    std::string first, line, last;
    std::getline(lines, first);
    EXPECT_EQ(first, "moves 51");
    int count = 0;
    while (std::getline(lines, line)) {
        ++count;
        last = line;
    }
    EXPECT_EQ(count, 51);
    EXPECT_EQ(last.substr(0, 8), "A right ");  // the last move takes the player's block out
}

TEST_F(PuzzleCliTest, ReadsStandardInputAndNamesMovesByTheirLetters) {
    Result r = Run("solve", "....../...X../AA.X../....../....../......\n");
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out, "moves 2\nX up 1\nA right 5\n");
    r = Run("solve", "BAAC\nBDDC\n");
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.out, "unsolvable\n");
}

TEST_F(PuzzleCliTest, EncodeDecodeAndSolveALevelFile) {
    const std::string file = (dir / "level.bytes").string();
    ASSERT_EQ(Run("encode --board '..B.../..B.../AAB.../....../....../......' --out '" + file + "'").code, 0);
    Result d = Run("decode '" + file + "'");
    ASSERT_EQ(d.code, 0) << d.err;
    EXPECT_EQ(d.out, "..B...\n..B...\nAAB...\n......\n......\n......\n");
    Result s = Run("solve --level '" + file + "'");
    EXPECT_EQ(s.out, "moves 2\nB down 3\nA right 5\n");
}

TEST_F(PuzzleCliTest, SavesAndLoadsTheEditorsFilesByLevelNumber) {
    const std::string folder = (dir / "Levels").string();
    Result s = Run("save --id 7 --board '....../....../AA..B./....B./......' --folder '" + folder + "'");
    ASSERT_EQ(s.code, 0) << s.err;
    EXPECT_TRUE(fs::exists(dir / "Levels" / "level_7.txt"));
    Result l = Run("load --id 7 --folder '" + folder + "'");
    ASSERT_EQ(l.code, 0) << l.err;
    EXPECT_EQ(l.out, "......\n......\nAA..B.\n....B.\n......\n");
    Result missing = Run("load --id 8 --folder '" + folder + "'");
    EXPECT_EQ(missing.code, 2);
    EXPECT_NE(missing.err.find("level_8.txt"), std::string::npos) << missing.err;
}

TEST_F(PuzzleCliTest, FailedWriteKeepsTheLevelFileThatWasThere) {
    const std::string file = (dir / "level.bytes").string();
    ASSERT_EQ(Run("encode --board '..B.../..B.../AAB.../....../....../......' --out '" + file + "'").code, 0);
    const std::string before = Slurp(file);
    // No room for a single byte, as on a full disk.
    const std::string cmd = "trap '' XFSZ; ulimit -f 0; '" + std::string(QM_BIN_DIR) +
                            "/quillmoor-puzzle' encode --board 'AA....' --out '" + file + "' 2>/dev/null";
    const int status = std::system(cmd.c_str());
    EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 2);
    EXPECT_EQ(Slurp(file), before);
}

TEST_F(PuzzleCliTest, BadInputIsOneLineAndExitCodeTwo) {
    std::ofstream(dir / "short.bytes") << "\x00\x01\x00";
    std::ofstream(dir / "text.bytes") << "not a level at all";
    const std::string cases[] = {
        "",
        "solve --board 'AA./B'",
        "solve --board 'B.B/AA.'",
        "solve --board 'BB/CC'",
        "solve --board 'A./A.'",
        "solve --board 'AA%/...'",
        "solve --bord 'AA.'",
        "solve --board",
        "encode --board 'AA.'",
        "decode '" + (dir / "missing.bytes").string() + "'",
        "decode '" + (dir / "short.bytes").string() + "'",
        "solve --level '" + (dir / "text.bytes").string() + "'",
        "shuffle",
        // Boards no level can hold are not written as one.
        "encode --board 'AABBBB/......' --out '" + (dir / "long.bytes").string() + "'",
        "solve --max-nodes lots --board 'AA.'",
    };
    for (const std::string& args : cases) {
        Result r = Run(args);
        EXPECT_EQ(r.code, 2) << args;
        EXPECT_TRUE(r.out.empty()) << args;
        ASSERT_FALSE(r.err.empty()) << args;
        EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << args << ": " << r.err;
    }
}

// Level files made to break the reader, and oversized input: one line, exit code 2.
TEST_F(PuzzleCliTest, HostileLevelFilesAndHugeInputAreRefused) {
    const fs::path hostile = fs::path(QM_TEST_FIXTURES) / "hostile";
    for (const char* file :
         {"nrbf_nulls_8.bytes", "lv_64_overlapping.bytes", "lv_64cars_len1.bytes", "lv_car0_len0.bytes",
          "lv_outside.bytes", "lv_w0_h16.bytes", "lv_nocars.bytes"}) {
        for (const std::string& cmd : {std::string("solve --level "), std::string("decode ")}) {
            Result r = Run(cmd + "'" + (hostile / file).string() + "'");
            EXPECT_EQ(r.code, 2) << cmd << file;
            EXPECT_TRUE(r.out.empty()) << cmd << file << ": " << r.out;
            EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << cmd << file << ": " << r.err;
        }
    }
    // 100 MB of rows used to be stored before the first was looked at.
    Result r = Run("solve", std::string(200000, '.') + "\n");
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.err.find("standard input is longer than 64 KB"), std::string::npos) << r.err;
}

TEST_F(PuzzleCliTest, TooLargeToSearchHasItsOwnLineAndExitCode) {
    Result help = Run("--help");
    EXPECT_NE(help.out.find("3 too large to search"), std::string::npos) << help.out;
    std::ifstream f(fs::path(QM_TEST_FIXTURES) / "hostile" / "huge_unsolvable.txt");
    const std::string board((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    // The default budget stops it too, after seconds; a small one shows the same answer at once.
    Result r = Run("solve --max-nodes 20000", board);
    EXPECT_EQ(r.code, 3) << r.err;
    EXPECT_EQ(r.out, "too large: gave up after 20000 positions without an answer\n");
    EXPECT_TRUE(r.err.empty()) << r.err;
    // The same budget is ample for the 51-move puzzle.
    r = Run("solve --max-nodes 20000 --board 'BCDDE./BCF.EG/B.FAAG/HHHI.G/..JIKK/LLJMM.'");
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.out.substr(0, 9), "moves 51\n");
}

}  // namespace
