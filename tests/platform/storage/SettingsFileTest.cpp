// The hand-editable settings file: a bad line is reported with its file and line and left
// alone, the rest read; changes keep the player's comments and reach the disk atomically.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/core/Log.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/SettingsFile.h"
#include "support/TempDir.h"

namespace qm {
namespace {

class SettingsFileTest : public ::testing::Test {
protected:
    void SetUp() override { Log::ClearRecent(); }
    void TearDown() override { SettingsFile::Close(); }
    test::TempDir dir;
    std::string path = dir.File("settings.ini");

    void WriteFile(const std::string& text) { std::ofstream(path) << text; }
    std::string ReadBack() { return DataFolder::Read(path).value_or(""); }
};

TEST_F(SettingsFileTest, AHandEditWithBadLinesKeepsTheRestAndReportsEachLine) {
    WriteFile(
        "# my settings\n"
        "[video]\n"
        "field_of_view = 80   # wide\n"
        "this line is nonsense\n"
        "vsync = off\n"
        "[audio\n"
        "music_volume = 10\n"
        "[Audio]\n"
        "Effects_Volume = 40\n"
        "bad key! = 3\n"
        "orphan = 1\r\n");
    ASSERT_TRUE(SettingsFile::Open(path));
    EXPECT_EQ(SettingsFile::GetInt("video", "field_of_view", 70, 50, 110), 80);
    EXPECT_FALSE(SettingsFile::GetBool("video", "vsync", true));
    EXPECT_EQ(SettingsFile::GetInt("audio", "effects_volume", 100, 0, 100), 40);
    EXPECT_EQ(SettingsFile::GetInt("audio", "orphan", 0, 0, 9), 1);
    // Under the broken header: not read into any section.
    EXPECT_FALSE(SettingsFile::Get("audio", "music_volume"));
    const std::string file = path + ":";
    for (const char* line : {":4: ", ":6: ", ":7: ", ":10: "})
        EXPECT_TRUE(Log::RecentContains(path + line)) << line;
    EXPECT_FALSE(Log::RecentContains(file + "3:"));

    // A change keeps every line the player wrote, bad ones too, and rewrites its own.
    ASSERT_TRUE(SettingsFile::SetInt("video", "field_of_view", 90));
    ASSERT_TRUE(SettingsFile::SetBool("audio", "headphones", true));
    ASSERT_TRUE(SettingsFile::Set("keys", "jump", "Space"));
    EXPECT_EQ(ReadBack(),
              "# my settings\n"
              "[video]\n"
              "field_of_view = 90   # wide\n"
              "this line is nonsense\n"
              "vsync = off\n"
              "[audio\n"
              "music_volume = 10\n"
              "[Audio]\n"
              "Effects_Volume = 40\n"
              "bad key! = 3\n"
              "orphan = 1\n"
              "headphones = on\n"
              "\n"
              "[keys]\n"
              "jump = Space\n");
}

TEST_F(SettingsFileTest, ValuesOfTheWrongKindFallBackWithTheirLine) {
    WriteFile("[video]\nfield_of_view = 500\nvsync = maybe\ngamma = x1\n");
    ASSERT_TRUE(SettingsFile::Open(path));
    EXPECT_EQ(SettingsFile::GetInt("video", "field_of_view", 70, 50, 110), 70);
    EXPECT_TRUE(SettingsFile::GetBool("video", "vsync", true));
    EXPECT_FLOAT_EQ(SettingsFile::GetFloat("video", "gamma", 1, 0, 2), 1);
    EXPECT_TRUE(Log::RecentContains(path + ":2: 'field_of_view' wants a whole number from 50 to 110"));
    EXPECT_TRUE(Log::RecentContains(path + ":3: 'vsync' wants on or off"));
    EXPECT_TRUE(Log::RecentContains(path + ":4: 'gamma' wants a number"));
}

TEST_F(SettingsFileTest, AMissingFileIsWrittenAtTheFirstChangeAndReadAtTheNextStart) {
    const std::string nested = dir.File("config/quillmoor/settings.ini");
    ASSERT_TRUE(SettingsFile::Open(nested));
    EXPECT_EQ(SettingsFile::GetString("general", "captions", "auto"), "auto");
    ASSERT_TRUE(SettingsFile::Set("general", "captions", "on"));
    SettingsFile::Close();
    EXPECT_FALSE(SettingsFile::Get("general", "captions"));
    ASSERT_TRUE(SettingsFile::Open(nested));
    EXPECT_EQ(SettingsFile::GetString("general", "captions", "auto"), "on");
}

TEST_F(SettingsFileTest, AnOversizedFileIsSetAsideAndNotRead) {
    WriteFile("[video]\nfield_of_view = 80\n" + std::string(SettingsFile::kMaxBytes, '#'));
    ASSERT_TRUE(SettingsFile::Open(path));
    EXPECT_FALSE(SettingsFile::Get("video", "field_of_view"));
    EXPECT_FALSE(DataFolder::Exists(path));
}

TEST_F(SettingsFileTest, TheDefaultPlaceFollowsTheConfigFolder) {
    const char* old = std::getenv("XDG_CONFIG_HOME");
    const std::string saved = old ? old : "";
    setenv("XDG_CONFIG_HOME", "/x/conf", 1);
    EXPECT_EQ(SettingsFile::DefaultPath(), "/x/conf/quillmoor/settings.ini");
    unsetenv("XDG_CONFIG_HOME");
    EXPECT_TRUE(SettingsFile::DefaultPath().ends_with("/.config/quillmoor/settings.ini"));
    if (old) setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
}

}  // namespace
}  // namespace qm
