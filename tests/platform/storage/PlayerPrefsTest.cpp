#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "platform/core/EventTrace.h"
#include "platform/core/Log.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/FaultyDisk.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/storage/SaveStatus.h"
#include "platform/storage/SmallDisk.h"
#include "platform/storage/WithoutWriteRights.h"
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

namespace fs = std::filesystem;

// Dies right after its writes, leaving a -wal and -shm that hold them.
void WriteThenDie(const std::string& db) {
    pid_t pid = fork();
    if (pid == 0) {
        PlayerPrefs::Open(db);
        PlayerPrefs::SetInt("GoldenApples", 250);
        PlayerPrefs::SetInt("CurrentQuest", 9);
        ::kill(::getpid(), SIGKILL);
        _exit(0);
    }
    int status = 0;
    waitpid(pid, &status, 0);
}

// The value on disk, read past the store (-1: no such row).
int OnDisk(const std::string& db, const char* key) {
    sqlite3* c = nullptr;
    sqlite3_stmt* q = nullptr;
    int v = -1;
    sqlite3_open_v2(db.c_str(), &c, SQLITE_OPEN_READONLY, nullptr);
    if (sqlite3_prepare_v2(c, "SELECT ival FROM prefs WHERE key=?1", -1, &q, nullptr) == SQLITE_OK) {
        sqlite3_bind_text(q, 1, key, -1, SQLITE_STATIC);
        if (sqlite3_step(q) == SQLITE_ROW) v = sqlite3_column_int(q, 0);
    }
    sqlite3_finalize(q);
    sqlite3_close(c);
    return v;
}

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
    ASSERT_EQ(
        sqlite3_exec(other, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;", nullptr, nullptr, nullptr),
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

TEST_F(PlayerPrefsTest, StringsKeepNulBytesAndOldTextRowsStillRead) {
    const std::string withNul("pp\0tou", 6);
    PlayerPrefs::SetString("Policy", withNul);
    PlayerPrefs::Close();
    sqlite3* c = nullptr;
    ASSERT_EQ(sqlite3_open(db.c_str(), &c), SQLITE_OK);
    ASSERT_EQ(
        sqlite3_exec(c, "INSERT INTO prefs VALUES('Terms', 2, NULL, NULL, 'tou')", nullptr, nullptr, nullptr),
        SQLITE_OK);
    sqlite3_close(c);
    ASSERT_TRUE(PlayerPrefs::Open(db));
    EXPECT_EQ(PlayerPrefs::GetString("Policy"), withNul);
    EXPECT_EQ(PlayerPrefs::GetString("Terms"), "tou");
}

struct FaultyDiskTest : PlayerPrefsTest {
    test::FaultyDisk disk;  // made before the store opens, gone after it closes
    void SetUp() override {
        PlayerPrefsTest::SetUp();
        PlayerPrefs::SetInt("GoldenApples", 250);
        PlayerPrefs::SetInt("CurrentQuest", 9);
    }
};

TEST_F(FaultyDiskTest, OpenErrorsOtherThanDamageLeaveTheFileAlone) {
    struct {
        const char* name;
        int files;
        int error;
    } cases[] = {
        {"database I/O error", SQLITE_OPEN_MAIN_DB, SQLITE_IOERR},
        {"database cannot open", SQLITE_OPEN_MAIN_DB, SQLITE_CANTOPEN},
        {"journal I/O error", SQLITE_OPEN_WAL, SQLITE_IOERR},
        {"journal on a full disk", SQLITE_OPEN_WAL, SQLITE_FULL},
    };
    for (const auto& c : cases) {
        PlayerPrefs::Close();
        disk.FailOpens(c.files, c.error);
        Log::ClearRecent();
        EXPECT_FALSE(PlayerPrefs::Open(db)) << c.name;
        EXPECT_EQ(Log::Recent().size(), 1u) << c.name;
        PlayerPrefs::SetInt("Music", 1);  // plays on in memory
        EXPECT_EQ(PlayerPrefs::GetInt("Music"), 1) << c.name;
        EXPECT_EQ(DamagedCopies(), 0u) << c.name;
        disk.Heal();
        PlayerPrefs::Close();
        ASSERT_TRUE(PlayerPrefs::Open(db)) << c.name;
        EXPECT_EQ(PlayerPrefs::GetInt("GoldenApples"), 250) << c.name;
        EXPECT_EQ(PlayerPrefs::GetInt("CurrentQuest"), 9) << c.name;
    }
}

TEST_F(FaultyDiskTest, RefusedWritesStayInMemoryAndGoWithTheNextWriteThatWorks) {
    PlayerPrefs::SetInt("BlasterShots", 3);
    disk.FailWrites(SQLITE_FULL);
    Log::ClearRecent();
    PlayerPrefs::SetInt("GoldenApples", 251);
    PlayerPrefs::SetInt("CurrentQuest", 10);
    PlayerPrefs::DeleteKey("BlasterShots");
    EXPECT_EQ(PlayerPrefs::GetInt("GoldenApples"), 251);
    EXPECT_FALSE(PlayerPrefs::HasKey("BlasterShots"));
    EXPECT_EQ(Log::Recent().size(), 1u) << "logged once, not once per write";
    EXPECT_EQ(OnDisk(db, "CurrentQuest"), 9);

    disk.Heal();
    PlayerPrefs::SetInt("Music", 1);
    EXPECT_EQ(OnDisk(db, "GoldenApples"), 251);
    EXPECT_EQ(OnDisk(db, "CurrentQuest"), 10);
    EXPECT_EQ(OnDisk(db, "BlasterShots"), -1);
    EXPECT_EQ(OnDisk(db, "Music"), 1);
}

TEST_F(PlayerPrefsTest, StoreThatCannotBeWrittenIsReadNotReset) {
    PlayerPrefs::Close();
    enum class Journal { None, ReadableByUs, UnreadableByUs };
    struct {
        const char* name;
        Journal journal;
        bool valuesRead;
    } cases[] = {
        {"read-only folder", Journal::None, true},
        {"-wal and -shm of another account", Journal::ReadableByUs, true},
        {"unreadable -wal and -shm of another account", Journal::UnreadableByUs, false},
    };
    for (const auto& c : cases) {
        test::TempDir folder;
        const std::string store = folder.File("prefs.sqlite");
        fs::permissions(folder.Path(), fs::perms(0755));
        if (c.journal == Journal::None) {
            ASSERT_TRUE(PlayerPrefs::Open(store));
            PlayerPrefs::SetInt("GoldenApples", 250);
            PlayerPrefs::SetInt("CurrentQuest", 9);
            PlayerPrefs::Close();
            fs::permissions(store, fs::perms(0444));
            fs::permissions(folder.Path(), fs::perms(0555));
        } else {
            WriteThenDie(store);
            ASSERT_TRUE(fs::exists(store + "-wal") && fs::exists(store + "-shm")) << c.name;
            // As root the journal stays root's while the folder and store become the player's.
            const bool readable = c.journal == Journal::ReadableByUs;
            if (test::IsRoot()) {
                ASSERT_EQ(::chown(folder.Path().c_str(), test::kNobody, test::kNobody), 0);
                ASSERT_EQ(::chown(store.c_str(), test::kNobody, test::kNobody), 0);
            }
            const int mode = test::IsRoot() ? (readable ? 0644 : 0600) : (readable ? 0444 : 0);
            for (const char* suffix : {"-wal", "-shm"}) fs::permissions(store + suffix, fs::perms(mode));
        }
        const std::string seen = test::RunWithoutWriteRights([&] {
            Log::ClearRecent();
            const bool persistent = PlayerPrefs::Open(store);
            PlayerPrefs::SetInt("Music", 1);
            PlayerPrefs::SetInt("Music", 0);
            return std::to_string(PlayerPrefs::GetInt("GoldenApples")) + " " +
                   std::to_string(PlayerPrefs::GetInt("CurrentQuest")) +
                   (persistent ? " saved" : " in memory") + ", log lines " +
                   std::to_string(Log::Recent().size());
        });
        EXPECT_EQ(seen, std::string(c.valuesRead ? "250 9" : "0 0") + " in memory, log lines 1") << c.name;
        fs::permissions(folder.Path(), fs::perms(0755));
        for (const auto& e : fs::directory_iterator(folder.Path())) {
            EXPECT_EQ(e.path().string().find(".damaged-"), std::string::npos) << c.name << ": " << e.path();
            fs::permissions(e.path(), fs::perms(0644));
        }
        ASSERT_TRUE(PlayerPrefs::Open(store)) << c.name;
        EXPECT_EQ(PlayerPrefs::GetInt("GoldenApples"), 250) << c.name;
        EXPECT_EQ(PlayerPrefs::GetInt("CurrentQuest"), 9) << c.name;
        PlayerPrefs::Close();
    }
}

// The resident set's peak since the last reset, in kilobytes (/proc/self/status).
long PeakKilobytes(bool reset) {
    if (reset) std::ofstream("/proc/self/clear_refs") << "5";
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
    return -1;
}

std::vector<std::string> TraceLines(const std::string& event) {
    std::vector<std::string> found;
    for (const std::string& line : EventTrace::Captured())
        if (line.find("\"event\":\"" + event + "\"") != std::string::npos) found.push_back(line);
    return found;
}

// Stores no run of this game writes: each is read in bounded time and memory, and either set
// aside for a fresh store the player is told of, or read without the value it cannot hold.
TEST_F(PlayerPrefsTest, HostileStoresAreSetAsideOrCutWithAMessage) {
    PlayerPrefs::Close();
    struct Row {
        const char* name;
        void (*make)(const std::string& db);
        bool setAside;
        const char* message;
    } rows[] = {
        {"foreign schema",
         [](const std::string& db) {
             fs::copy_file(std::string(QM_TEST_FIXTURES) + "/hostile/prefs_foreign_schema.sqlite", db,
                           fs::copy_options::overwrite_existing);
         },
         true, "another program's"},
        // Over the cap as the 440 MB one is: a value of 1.5 MB and 20,000 rows.
        {"oversized store",
         [](const std::string& db) {
             sqlite3* c = nullptr;
             sqlite3_open(db.c_str(), &c);
             sqlite3_exec(c,
                          "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, "
                          "ival INTEGER, fval REAL, sval TEXT);"
                          "INSERT INTO prefs VALUES('Policy', 2, NULL, NULL, zeroblob(1500000));"
                          "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 20000) "
                          "INSERT INTO prefs SELECT 'k' || i, 0, i, NULL, NULL FROM n;",
                          nullptr, nullptr, nullptr);
             sqlite3_close(c);
         },
         true, "over the 1 MB"},
        {"integer of 2^40+2",
         [](const std::string& db) {
             ASSERT_TRUE(PlayerPrefs::Open(db));
             PlayerPrefs::SetInt("GoldenApples", 7);
             PlayerPrefs::Close();
             sqlite3* c = nullptr;
             sqlite3_open(db.c_str(), &c);
             sqlite3_exec(c, "INSERT INTO prefs VALUES('CurrentQuest', 0, 1099511627778, NULL, NULL)",
                          nullptr, nullptr, nullptr);
             sqlite3_close(c);
         },
         false, "\"CurrentQuest\" holds 1099511627778, beyond a 32-bit integer"},
    };
    for (const Row& row : rows) {
        test::TempDir folder;
        const std::string store = folder.File("prefs.sqlite");
        row.make(store);
        const auto bytes = fs::file_size(store);
        SaveStatus::Reset();
        EventTrace::Capture();
        Log::ClearRecent();
        const long before = PeakKilobytes(true);
        const auto start = std::chrono::steady_clock::now();
        EXPECT_TRUE(PlayerPrefs::Open(store)) << row.name;
        const double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        const long peak = PeakKilobytes(false) - before;
        const std::string message = Log::Recent().empty() ? "" : Log::Recent().front();
        std::printf("%-18s %9ju bytes  %7.2f ms  peak +%ld KB  %s\n", row.name, static_cast<uintmax_t>(bytes),
                    ms, peak, message.c_str());
        EXPECT_NE(message.find(row.message), std::string::npos) << row.name << ": " << message;
        EXPECT_NE(message.find(store), std::string::npos) << row.name << ": the message names the file";
        EXPECT_LT(peak, 8 * 1024) << row.name;
        EXPECT_FALSE(PlayerPrefs::HasKey("CurrentQuest")) << row.name;

        size_t copies = 0;
        for (const auto& e : fs::directory_iterator(folder.Path()))
            copies += e.path().string().find(".damaged-") != std::string::npos;
        EXPECT_EQ(copies, row.setAside ? 1u : 0u) << row.name;
        EXPECT_EQ(TraceLines("prefs_damaged").size(), row.setAside ? 1u : 0u) << row.name;
        const std::optional<SaveNotice> told = SaveStatus::TakeNotice();
        EXPECT_EQ(told.has_value(), row.setAside) << row.name;
        if (told) {
            EXPECT_EQ(told->kind, SaveNotice::Kind::StoreSetAside) << row.name;
        }

        // The fresh store (or the one read) saves again.
        PlayerPrefs::SetInt("CurrentQuest", 3);
        PlayerPrefs::Close();
        ASSERT_TRUE(PlayerPrefs::Open(store)) << row.name;
        EXPECT_EQ(PlayerPrefs::GetInt("CurrentQuest"), 3) << row.name;
        EXPECT_EQ(PlayerPrefs::GetInt("GoldenApples"), row.setAside ? 0 : 7) << row.name;
        PlayerPrefs::Close();
        EventTrace::Close();
    }
}

TEST_F(PlayerPrefsTest, ABatchReachesTheDiskWhole) {
    PlayerPrefs::SetInt("GoldenApples", 250);
    {
        PlayerPrefs::Batch batch;
        PlayerPrefs::DeleteAll();
        PlayerPrefs::SetInt("CurrentQuest", 5);
        {
            PlayerPrefs::Batch inner;
            PlayerPrefs::SetInt("currentChapter", 2);
        }
        EXPECT_EQ(PlayerPrefs::GetInt("currentChapter"), 2) << "read at once";
        EXPECT_EQ(OnDisk(db, "currentChapter"), -1) << "an inner batch waits for the outer one";
        EXPECT_EQ(OnDisk(db, "GoldenApples"), 250);
    }
    EXPECT_EQ(OnDisk(db, "GoldenApples"), -1);
    EXPECT_EQ(OnDisk(db, "CurrentQuest"), 5);
    EXPECT_EQ(OnDisk(db, "currentChapter"), 2);
}

// Every refused write is on the trace; the player is told once per kind of failure, and
// again once saving has worked since.
TEST_F(FaultyDiskTest, RefusedWritesReachTheTraceAndOneNoticePerKind) {
    SaveStatus::Reset();
    EventTrace::Capture();
    disk.FailWrites(SQLITE_FULL);
    PlayerPrefs::SetInt("GoldenApples", 251);
    PlayerPrefs::SetInt("CurrentQuest", 10);
    disk.FailWrites(SQLITE_IOERR_WRITE);
    PlayerPrefs::SetInt("CurrentQuest", 11);
    const std::vector<std::string> failed = TraceLines("save_failed");
    ASSERT_EQ(failed.size(), 3u);
    EXPECT_NE(failed[0].find("\"file\":\"/prefs.sqlite\",\"kind\":\"disk_full\",\"reason\":"),
              std::string::npos)
        << failed[0];
    EXPECT_NE(failed[2].find("\"kind\":\"disk_error\""), std::string::npos) << failed[2];

    auto told = [] {
        std::vector<std::string> out;
        while (auto n = SaveStatus::TakeNotice())
            out.push_back(n->kind == SaveNotice::Kind::Failed ? std::string(SaveStatus::Name(n->failure))
                                                              : "saved again");
        return out;
    };
    EXPECT_EQ(told(), (std::vector<std::string>{"disk_full", "disk_error"}));
    disk.FailWrites(SQLITE_FULL);
    PlayerPrefs::SetInt("CurrentQuest", 12);
    EXPECT_TRUE(told().empty()) << "told once while it keeps failing";
    disk.Heal();
    PlayerPrefs::SetInt("Music", 1);
    EXPECT_EQ(told(), (std::vector<std::string>{"saved again"}));
    EXPECT_EQ(OnDisk(db, "CurrentQuest"), 12);
    disk.FailWrites(SQLITE_FULL);
    PlayerPrefs::SetInt("Music", 0);
    EXPECT_EQ(told(), (std::vector<std::string>{"disk_full"})) << "told again after it worked";
    disk.Heal();
    EventTrace::Close();
    SaveStatus::Reset();
}

// A real full disk: the store's write and an inventory file's both say so, and nothing saved
// before is lost.
TEST(SaveStatusTest, AFullDiskIsToldAsFull) {
    test::SmallDisk small(256 * 1024);
    if (!small.Mounted()) GTEST_SKIP() << small.Why();
    const std::string db = small.File("prefs.sqlite"),
                      inventory = small.File("saveAllInventoryItemsData.json");
    ASSERT_TRUE(PlayerPrefs::Open(db));
    PlayerPrefs::SetInt("CurrentQuest", 1);
    ASSERT_TRUE(DataFolder::WriteAtomic(inventory, "{}", DataFolder::Contents::Progress));
    SaveStatus::Reset();
    EventTrace::Capture();
    small.Fill();
    PlayerPrefs::SetInt("CurrentQuest", 2);
    EXPECT_FALSE(DataFolder::WriteAtomic(inventory, std::string(8192, ' '), DataFolder::Contents::Progress));
    const std::vector<std::string> failed = TraceLines("save_failed");
    ASSERT_EQ(failed.size(), 2u);
    EXPECT_NE(failed[0].find("\"file\":\"/prefs.sqlite\",\"kind\":\"disk_full\""), std::string::npos)
        << failed[0];
    EXPECT_NE(failed[1].find("\"file\":\"/saveAllInventoryItemsData.json\",\"kind\":\"disk_full\""),
              std::string::npos)
        << failed[1];
    const std::optional<SaveNotice> told = SaveStatus::TakeNotice();
    ASSERT_TRUE(told.has_value());
    EXPECT_EQ(told->failure, SaveFailure::DiskFull);
    EXPECT_FALSE(SaveStatus::TakeNotice()) << "one notice for both";
    EXPECT_EQ(DataFolder::Read(inventory).value_or(""), "{}");

    small.Free();
    PlayerPrefs::SetInt("Music", 1);
    EXPECT_TRUE(SaveStatus::Failing()) << "the inventory file has not been written since";
    Log::ClearRecent();
    EXPECT_TRUE(DataFolder::WriteAtomic(inventory, "{ }", DataFolder::Contents::Progress))
        << ::testing::PrintToString(Log::Recent());
    EXPECT_FALSE(SaveStatus::Failing());
    ASSERT_TRUE(SaveStatus::TakeNotice().has_value());
    PlayerPrefs::Close();
    ASSERT_TRUE(PlayerPrefs::Open(db));
    EXPECT_EQ(PlayerPrefs::GetInt("CurrentQuest"), 2);
    PlayerPrefs::Close();
    EventTrace::Close();
    SaveStatus::Reset();
}

}  // namespace
