// Graphics quality divides the resolution remembered at the very first start.
#include <gtest/gtest.h>

#include "game/foundation/ConstNames.h"
#include "game/foundation/ResolutionManager.h"
#include "platform/graphics/Screen.h"
#include "platform/storage/PlayerPrefs.h"
#include "support/TempDir.h"

namespace qm {
namespace {

class ResolutionManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(PlayerPrefs::Open(dir.File("prefs.sqlite")));
        Screen::SetSize(1920, 1080);
    }
    void TearDown() override {
        PlayerPrefs::Close();
        Screen::SetSize(1920, 1080);
    }
    test::TempDir dir;
    ResolutionManager rm;
};

TEST_F(ResolutionManagerTest, FirstStartRemembersTheScreenAndUsesHigh) {
    rm.Init();
    EXPECT_EQ(PlayerPrefs::GetInt(ConstNames::RESOLUTION_X), 1920);
    EXPECT_EQ(PlayerPrefs::GetInt(ConstNames::RESOLUTION_Y), 1080);
    EXPECT_EQ(PlayerPrefs::GetInt(ConstNames::RESOLUTION), 2);
    EXPECT_EQ(rm.resolutionMultiply, 1);
    EXPECT_EQ(Screen::Width(), 1920);
}

TEST_F(ResolutionManagerTest, StoredQualitiesLoadAndAnUnknownOneIsHigh) {
    struct Case {
        int stored;
        int width, multiply, storedAfter;
    };
    for (Case c : {Case{0, 480, 4, 0}, Case{1, 960, 2, 1}, Case{2, 1920, 1, 2}, Case{7, 1920, 1, 2},
                   Case{-3, 1920, 1, 2}}) {
        Screen::SetSize(1920, 1080);
        PlayerPrefs::SetInt(ConstNames::RESOLUTION_X, 1920);
        PlayerPrefs::SetInt(ConstNames::RESOLUTION_Y, 1080);
        PlayerPrefs::SetInt(ConstNames::RESOLUTION, c.stored);
        rm.Init();
        EXPECT_EQ(Screen::Width(), c.width) << c.stored;
        EXPECT_EQ(rm.resolutionMultiply, c.multiply) << c.stored;
        EXPECT_EQ(PlayerPrefs::GetInt(ConstNames::RESOLUTION), c.storedAfter) << c.stored;
    }
}

TEST_F(ResolutionManagerTest, LaterQualitiesDivideTheFirstBaseNotTheCurrentPicture) {
    rm.Init();
    rm.SetLow();
    rm.SetMid();
    EXPECT_EQ(Screen::Width(), 960);
    EXPECT_EQ(Screen::Height(), 540);
}

}  // namespace
}  // namespace qm
