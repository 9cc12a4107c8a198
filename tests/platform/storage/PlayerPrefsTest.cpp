#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>

#include "platform/core/Log.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/PlayerPrefs.h"
#include "support/TempDir.h"

using namespace qm;

namespace {

struct PlayerPrefsTest : ::testing::Test {
    test::TempDir dir;
    std::string db;
    void SetUp() override {
        db = dir.File("prefs.sqlite");
        ASSERT_TRUE(PlayerPrefs::Open(db));
    }
    void TearDown() override { PlayerPrefs::Close(); }
    size_t DamagedCopies() const {
        size_t n = 0;
        for (auto& e : std::filesystem::directory_iterator(dir.Path()))
            if (e.path().filename().string().find(".damaged-") != std::string::npos) ++n;
        return n;
    }
};

TEST_F(PlayerPrefsTest, KindsStayApartAndAbsentKeysReadDefaults) {
    EXPECT_EQ(PlayerPrefs::GetInt("Missing"), 0);
    EXPECT_EQ(PlayerPrefs::GetFloat("Missing"), 0.0f);
    EXPECT_EQ(PlayerPrefs::GetString("Missing"), "");
    EXPECT_EQ(PlayerPrefs::GetInt("Missing", 5), 5);
    PlayerPrefs::SetInt("GoldenApples", 25);
    PlayerPrefs::SetFloat("Sensitivity", 0.36f);
    PlayerPrefs::SetString("PremiumStartDate", "-8585000000000000000");
    // A key holds one kind; asking for another kind reads that kind's default.
    EXPECT_EQ(PlayerPrefs::GetFloat("GoldenApples"), 0.0f);
    EXPECT_EQ(PlayerPrefs::GetInt("Sensitivity"), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("PremiumStartDate"), 0);
    PlayerPrefs::SetFloat("GoldenApples", 2.5f);  // re-set with another kind replaces it
    EXPECT_EQ(PlayerPrefs::GetInt("GoldenApples"), 0);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("GoldenApples"), 2.5f);

    PlayerPrefs::Close();
    ASSERT_TRUE(PlayerPrefs::Open(db));
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("Sensitivity"), 0.36f);
    EXPECT_EQ(PlayerPrefs::GetString("PremiumStartDate"), "-8585000000000000000");
    EXPECT_TRUE(PlayerPrefs::HasKey("GoldenApples"));
    PlayerPrefs::DeleteKey("GoldenApples");
    EXPECT_FALSE(PlayerPrefs::HasKey("GoldenApples"));
    PlayerPrefs::DeleteAll();
    PlayerPrefs::Close();
    ASSERT_TRUE(PlayerPrefs::Open(db));
    EXPECT_FALSE(PlayerPrefs::HasKey("Sensitivity"));
}

TEST_F(PlayerPrefsTest, WriteSurvivesKillRightAfterSet) {
    PlayerPrefs::Close();
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        PlayerPrefs::Open(db);
        PlayerPrefs::SetInt("CurrentQuest", 7);
        PlayerPrefs::SetString("Policy", "pp");
        ::kill(::getpid(), SIGKILL);
        _exit(0);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    ASSERT_TRUE(PlayerPrefs::Open(db));
    EXPECT_EQ(PlayerPrefs::GetInt("CurrentQuest"), 7);
    EXPECT_EQ(PlayerPrefs::GetString("Policy"), "pp");
}

TEST_F(PlayerPrefsTest, DamagedDatabaseIsMovedAsideNotDeleted) {
    PlayerPrefs::SetInt("GoldenApples", 3);
    PlayerPrefs::Close();
    std::filesystem::remove(db + "-wal");
    std::filesystem::remove(db + "-shm");
    std::ofstream(db, std::ios::binary | std::ios::trunc) << std::string(4096, 'x');
    Log::ClearRecent();
    EXPECT_TRUE(PlayerPrefs::Open(db));
    EXPECT_TRUE(Log::RecentContains("moved aside"));
    EXPECT_EQ(DamagedCopies(), 1u);
    EXPECT_EQ(PlayerPrefs::GetInt("GoldenApples"), 0);
    PlayerPrefs::SetInt("GoldenApples", 4);
    PlayerPrefs::Close();
    ASSERT_TRUE(PlayerPrefs::Open(db));
    EXPECT_EQ(PlayerPrefs::GetInt("GoldenApples"), 4);
}

TEST_F(PlayerPrefsTest, LockedDatabaseStartsWithDefaultsAndTouchesNothing) {
    PlayerPrefs::SetInt("GoldenApples", 9);
    PlayerPrefs::Close();
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(db.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;", nullptr, nullptr, nullptr),
              SQLITE_OK);
    Log::ClearRecent();
    EXPECT_FALSE(PlayerPrefs::Open(db));
    EXPECT_TRUE(Log::RecentContains("locked"));
    EXPECT_EQ(PlayerPrefs::GetInt("GoldenApples"), 0);
    PlayerPrefs::SetInt("GoldenApples", 1);  // kept in memory only
    EXPECT_EQ(PlayerPrefs::GetInt("GoldenApples"), 1);
    sqlite3_exec(other, "COMMIT;", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_EQ(DamagedCopies(), 0u);
    ASSERT_TRUE(PlayerPrefs::Open(db));
    EXPECT_EQ(PlayerPrefs::GetInt("GoldenApples"), 9);
}

TEST(DataFolderTest, AtomicWriteReplacesWholeFileAndMoveAsideKeepsIt) {
    test::TempDir dir;
    std::string f = dir.File("sub/save.json");
    ASSERT_TRUE(DataFolder::WriteAtomic(f, "first"));
    ASSERT_TRUE(DataFolder::WriteAtomic(f, "second"));
    EXPECT_EQ(DataFolder::Read(f).value_or(""), "second");
    EXPECT_FALSE(DataFolder::Exists(f + ".tmp"));
    EXPECT_FALSE(DataFolder::WriteAtomic(f + "/x", "no")) << "a path under a file fails";
    EXPECT_EQ(DataFolder::Read(f).value_or(""), "second");
    std::string aside = DataFolder::MoveAside(f, "test");
    EXPECT_FALSE(DataFolder::Exists(f));
    EXPECT_EQ(DataFolder::Read(aside).value_or(""), "second");
}

}  // namespace
