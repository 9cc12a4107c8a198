// Saves that fail reach the player as the HUD's pop-ups: once per kind of failure, one at a
// time, and again once saving works.
#include <gtest/gtest.h>

#include "HudTestScene.h"
#include "game/foundation/LocalizationTestSupport.h"
#include "platform/storage/SaveStatus.h"

namespace qm::test {

class SaveNoticeLineTest : public HudScene {};

// Failures are reported straight to SaveStatus, and the pop-up text shows what the HUD makes of
// them. The steps build on each other, since what was already told decides what is told next.
TEST_F(SaveNoticeLineTest, FailedSavesAreToldOncePerKindAndAgainWhenSavingWorks) {
    // SaveStatus is static, so failures from an earlier test are dropped first.
    SaveStatus::Reset();
    MakeLocalization(engine, {"Languages/English"});
    ASSERT_NE(LoadHud(), nullptr);
    ASSERT_TRUE(hud->PopupText);
    // Files of their own: the HUD's own writes to the store under test would count as saved.
    const std::string prefs = "/saves/prefs.sqlite", inventory = "/saves/saveAllInventoryItemsData.json";
    SaveStatus::Failed(prefs, SaveFailure::DiskFull, "database or disk is full");
    StepSeconds(2);
    EXPECT_EQ(hud->PopupText->text, "") << "not under the opening curtain";
    StepSeconds(2);
    EXPECT_EQ(hud->PopupText->text, "Progress could not be saved: the disk is full") << "once it can be read";
    // Forgets that a full disk was told, so the next part starts afresh; the wait lets the pop-up
    // on screen run out.
    SaveStatus::Reset();
    StepSeconds(3.1);
    auto shown = [&] { return hud->PopupText->text; };

    SaveStatus::Failed(prefs, SaveFailure::DiskFull, "database or disk is full");
    SaveStatus::Failed(inventory, SaveFailure::NotWritable, "Read-only file system");
    // The same kind again while it still fails: it must not queue a third notice.
    SaveStatus::Failed(prefs, SaveFailure::DiskFull, "database or disk is full");
    engine.StepFrames(1);
    EXPECT_EQ(shown(), "Progress could not be saved: the disk is full");
    StepSeconds(2.5);
    EXPECT_EQ(shown(), "Progress could not be saved: the disk is full") << "each notice has its time";
    // 3.1 s after the first notice its three seconds are over, and the waiting one takes its
    // place.
    StepSeconds(0.6);
    EXPECT_EQ(shown(), "Progress could not be saved: the save folder is read-only");
    StepSeconds(3.1);
    EXPECT_EQ(shown(), "");

    SaveStatus::Failed(prefs, SaveFailure::DiskFull, "database or disk is full");
    StepSeconds(0.5);
    EXPECT_EQ(shown(), "") << "told once while it keeps failing";
    SaveStatus::Saved(prefs);
    StepSeconds(0.5);
    EXPECT_EQ(shown(), "") << "the inventory file still fails";
    // With the last failing file saved, the good news comes.
    SaveStatus::Saved(inventory);
    engine.StepFrames(1);
    EXPECT_EQ(shown(), "Progress is being saved again");
    StepSeconds(3.1);
    SaveStatus::Failed(prefs, SaveFailure::DiskFull, "database or disk is full");
    engine.StepFrames(1);
    EXPECT_EQ(shown(), "Progress could not be saved: the disk is full") << "told again after it worked";
    // Leaves no failure behind for other tests.
    SaveStatus::Reset();
}

}  // namespace qm::test
