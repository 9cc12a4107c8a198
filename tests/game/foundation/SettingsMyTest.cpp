#include <gtest/gtest.h>

#include "game/foundation/ConstNames.h"
#include "game/foundation/PreferenceFlags.h"
#include "game/foundation/SettingsMy.h"
#include "platform/core/Log.h"
#include "platform/render/RenderSettings.h"
#include "platform/storage/PlayerPrefs.h"
#include "support/TempDir.h"

using namespace qm;

namespace {

constexpr int64_t kHour = TimeSpan::TicksPerSecond * 3600;

struct PrefsFixture : ::testing::Test {
    test::TempDir dir;
    void SetUp() override { ASSERT_TRUE(PlayerPrefs::Open(dir.File("prefs.sqlite"))); }
    void TearDown() override {
        PlayerPrefs::Close();
        DateTime::ClearClockForTests();
    }
    // Sets the device clock to a local wall-clock time in a zone `offsetHours` from UTC.
    static void SetLocalClock(int y, int mo, int d, int h, int mi, int s, int offsetHours) {
        DateTime local = DateTime::FromLocal(y, mo, d, h, mi, s);
        DateTime::SetClockForTests(local.ticks - offsetHours * kHour, offsetHours * kHour);
    }
};

using PreferenceFlagsTest = PrefsFixture;

TEST_F(PreferenceFlagsTest, OnlyOneIsTrue) {
    struct {
        int stored;
        bool expect;
    } cases[] = {{1, true}, {0, false}, {2, false}, {-1, false}};
    for (auto c : cases) {
        PlayerPrefs::SetInt("DropHintShowed", c.stored);
        EXPECT_EQ(PreferenceFlags::GetBool("DropHintShowed"), c.expect) << c.stored;
    }
    EXPECT_FALSE(PreferenceFlags::GetBool("Absent"));
    EXPECT_TRUE(PreferenceFlags::GetBool("Absent", true));
    PreferenceFlags::SetBool("Absent", false);
    EXPECT_FALSE(PreferenceFlags::GetBool("Absent", true));
    PreferenceFlags::SetBool(ConstNames::MAIN_TUTORIAL, true);
    EXPECT_EQ(PlayerPrefs::GetInt("MainTutorial"), 1);
}

using SettingsMyTest = PrefsFixture;

TEST_F(SettingsMyTest, SettersWriteThrough) {
    SettingsMy::Sensitivity(0.36f);
    SettingsMy::Music(true);
    SettingsMy::Sounds(false);
    SettingsMy::Vibration(true);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("Sensitivity"), 0.36f);
    EXPECT_EQ(PlayerPrefs::GetInt("Music"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("Sounds"), 0);
    EXPECT_TRUE(PlayerPrefs::HasKey("Sounds"));
    EXPECT_EQ(PlayerPrefs::GetInt("Vibration"), 1);
}

TEST_F(SettingsMyTest, NoPremiumKeyMeansNoPremium) {
    EXPECT_FALSE(SettingsMy::Premium());
    EXPECT_FALSE(SettingsMy::AdFree());
}

TEST_F(SettingsMyTest, PremiumDayLastsTwentyFourHoursAndRebuyingRestartsIt) {
    SetLocalClock(2026, 3, 10, 10, 0, 0, 2);
    SettingsMy::BuyPremiumDay();
    // Stored as the binary form of a local date: bit 63 set, so a negative number.
    std::string stored = PlayerPrefs::GetString("PremiumStartDate");
    ASSERT_FALSE(stored.empty());
    EXPECT_EQ(stored[0], '-');
    int64_t bin = std::stoll(stored);
    EXPECT_EQ(static_cast<uint64_t>(bin) & 0x3FFFFFFFFFFFFFFFull,
              static_cast<uint64_t>(DateTime::FromLocal(2026, 3, 10, 8, 0, 0).ticks))
        << "ticks are universal time";

    SetLocalClock(2026, 3, 11, 9, 59, 59, 2);
    EXPECT_TRUE(SettingsMy::Premium());
    SetLocalClock(2026, 3, 11, 10, 0, 1, 2);
    EXPECT_FALSE(SettingsMy::Premium());

    SetLocalClock(2026, 3, 10, 10, 0, 0, 2);
    SettingsMy::BuyPremiumDay();
    SetLocalClock(2026, 3, 10, 20, 0, 0, 2);
    SettingsMy::BuyPremiumDay();
    DateTime end = SettingsMy::EndPremiumDate();
    EXPECT_EQ(end.ticks, DateTime::FromLocal(2026, 3, 11, 20, 0, 0).ticks);
    SetLocalClock(2026, 3, 11, 19, 0, 0, 2);
    EXPECT_TRUE(SettingsMy::Premium());
}

TEST_F(SettingsMyTest, MovingTheClockEndsAndRestoresThePremiumDay) {
    SetLocalClock(2026, 6, 1, 12, 0, 0, 0);
    SettingsMy::BuyPremiumDay();
    DateTime::AdvanceClockForTests({25 * kHour});
    EXPECT_FALSE(SettingsMy::Premium());
    DateTime::AdvanceClockForTests({-2 * kHour});
    EXPECT_TRUE(SettingsMy::Premium());
}

TEST_F(SettingsMyTest, BothKeysAtTheSameInstantMeanNoPremium) {
    SetLocalClock(2026, 6, 1, 12, 0, 0, 0);
    DateTime now = DateTime::Now();
    SettingsMy::PremiumStartDate(now);
    SettingsMy::EndPremiumDate(now);
    EXPECT_FALSE(SettingsMy::Premium());
    EXPECT_EQ(PlayerPrefs::GetString("PremiumStartDate"), PlayerPrefs::GetString("EndPremiumDate"));
}

TEST_F(SettingsMyTest, StoredDateRoundTripsThroughTheDeviceZone) {
    SetLocalClock(2026, 1, 15, 8, 30, 0, -5);
    DateTime now = DateTime::Now();
    SettingsMy::PremiumStartDate(now);
    DateTime back = SettingsMy::PremiumStartDate();
    EXPECT_EQ(back.ticks, now.ticks);
    EXPECT_EQ(back.kind, DateTime::Kind::Local);
}

TEST_F(SettingsMyTest, DamagedDateEndsThePremiumDayWithALoggedError) {
    PlayerPrefs::SetString("PremiumStartDate", "yesterday");
    PlayerPrefs::SetString("EndPremiumDate", "12x");
    Log::ClearRecent();
    EXPECT_FALSE(SettingsMy::Premium());
    EXPECT_TRUE(Log::RecentContains("EndPremiumDate"));
}

}  // namespace

namespace {

TEST(SettingsMyBrightness, TheSliderSetsThePicturesExposureAroundItsMiddle) {
    qm::test::TempDir dir;
    ASSERT_TRUE(qm::PlayerPrefs::Open(dir.File("prefs.sqlite")));
    struct Row {
        float slider, exposure;
    };
    for (Row r : {Row{0.5f, 1.0f}, Row{0, 0.6f}, Row{1, 1.4f}, Row{-3, 0.6f}}) {
        qm::SettingsMy::Brightness(r.slider);
        EXPECT_FLOAT_EQ(qm::RenderSettings::exposure, r.exposure) << r.slider;
        EXPECT_FLOAT_EQ(qm::PlayerPrefs::GetFloat("Brightness"), r.slider);
    }
    qm::RenderSettings::exposure = 1;
    qm::PlayerPrefs::Close();
}

}  // namespace
