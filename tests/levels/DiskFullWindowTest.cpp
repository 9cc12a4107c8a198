// The first level on a full disk, in a real window: the quest start's save fails, the player
// reads so on screen, the trace names the file and why, the game goes on and what was saved
// stays. Writes disk-full-notice.png beside the test binary for a person to look at.
#include <gtest/gtest.h>

#include <string>

#include "game/foundation/ConstNames.h"
#include "game/foundation/Localization.h"
#include "game/hud/UIElementsController.h"
#include "game/quests/QuestController.h"
#include "platform/core/Engine.h"
#include "platform/core/EventTrace.h"
#include "platform/input/Input.h"
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/storage/SaveStatus.h"
#include "platform/storage/SmallDisk.h"
#include "platform/ui/Text.h"
#include "support/LevelLoad.h"
#include "support/LevelSession.h"
#include "support/TestWindow.h"

using namespace qm;

namespace {

size_t CountLines(const std::string& a, const std::string& b) {
    size_t n = 0;
    for (const std::string& line : EventTrace::Captured())
        n += line.find(a) != std::string::npos && line.find(b) != std::string::npos;
    return n;
}

TEST(DiskFullWindowTest, ThePlayerIsToldHisProgressIsNotSaved) {
    test::SmallDisk disk(256 * 1024);
    if (!disk.Mounted()) GTEST_SKIP() << "no disk-full run: " << disk.Why();
    if (!Window::Open(1280, 720, "disk full", false)) return test::SkipOrFailWithoutWindow();
    {
        Input::Reset();
        DataFolder::SetPath(disk.Path());
        ASSERT_TRUE(PlayerPrefs::Open(disk.File("prefs.sqlite")));
        PlayerPrefs::SetInt(ConstNames::CURRENT_QUEST, 1);
        PlayerPrefs::SetInt(ConstNames::CURRENT_CHAPTER, 1);
        disk.Fill();
        SaveStatus::Reset();
        EventTrace::Capture();

        Engine engine;
        Renderer& renderer = test::LevelSession::InstallSystemsForPictures(engine);
        ASSERT_TRUE(test::LoadScene(engine, ConstNames::LEVEL_1));
        engine.StepFrames(4 * 60);  // the opening curtain is thin enough to read through
        renderer.RequestCapture("disk-full-notice.png");
        engine.Step();
        UIElementsController* hud = UIElementsController::Instance.Get();
        ASSERT_TRUE(hud && hud->PopupText);
        EXPECT_EQ(hud->PopupText->text, Localization::Get("SAVE_FAILED_DISK_FULL"));
        EXPECT_GE(CountLines("\"save_failed\",\"file\":\"/prefs.sqlite\",\"kind\":\"disk_full\"", "full"),
                  1u);
        EXPECT_EQ(CountLines("\"popup\"", "\"key\":\"SAVE_FAILED_DISK_FULL\""), 1u) << "told once";

        // The game goes on; the next quest is not saved either, and not told twice.
        ASSERT_TRUE(QuestController::Instance);
        QuestController::Instance->FinishQuest(true);
        engine.StepFrames(4 * 60);
        EXPECT_EQ(QuestController::ActiveQuestNumber(), 2);
        EXPECT_EQ(CountLines("\"popup\"", "\"key\":\"SAVE_FAILED_DISK_FULL\""), 1u);
        PlayerPrefs::Close();
        EventTrace::Close();
    }
    disk.Free();
    ASSERT_TRUE(PlayerPrefs::Open(disk.File("prefs.sqlite")));
    EXPECT_EQ(PlayerPrefs::GetInt(ConstNames::CURRENT_QUEST), 1) << "the old save stays";
    PlayerPrefs::Close();
    SaveStatus::Reset();
    Window::Close();
}

}  // namespace
