/*
 * Checks that raising the player's TakeOnHands event makes a QuestItem finish the running quest
 * and start its own, and that raising it again changes nothing.
 */
#include <gtest/gtest.h>

#include "game/foundation/ConstNames.h"
#include "game/foundation/MyConstants.h"
#include "game/player/PlayerController.h"
#include "game/quests/QuestController.h"
#include "game/story/QuestItem.h"
#include "platform/core/Engine.h"
#include "platform/core/EngineSystems.h"
#include "platform/core/EventTrace.h"
#include "platform/storage/PlayerPrefs.h"
#include "support/TempDir.h"

namespace qm {
namespace {

TEST(QuestItemTest, TakingItJumpsTheChainOnceAndNotToTheQuestRunning) {
    test::TempDir dir;
    ASSERT_TRUE(PlayerPrefs::Open(dir.File("prefs.sqlite")));
    {
        // The engine has its own block so that it and its objects are gone before the preferences
        // are closed.
        Engine engine;
        InstallEngineSystems(engine);
        MyConstants::InitQuests();
        auto* quests = engine.CreateObject("Quests")->AddComponent<QuestController>();
        engine.CreateObject("Key")->AddComponent<QuestItem>()->triggerQuest = 5;
        engine.StepFrames(1);
        // Quest 2 is running and the item names 5, so the chain has to skip the quests between.
        quests->StartQuest(quests->QuestByNumber(2), true);
        EventTrace::Capture();
        PlayerController::TakeOnHands.Raise();
        EXPECT_EQ(quests->_activeQuest->questNumber, 5);
        EXPECT_EQ(PlayerPrefs::GetInt(ConstNames::CURRENT_QUEST), 5);
        const auto lines = EventTrace::Captured();
        ASSERT_FALSE(lines.empty());
        // The running quest is finished before the new one is traced, so its line comes first.
        EXPECT_NE(lines.front().find("\"quest_finish\",\"quest\":2"), std::string::npos) << lines.front();
        EventTrace::Capture();
        PlayerController::TakeOnHands.Raise();
        EXPECT_TRUE(EventTrace::Captured().empty()) << "already at its quest";
        EventTrace::Close();
    }
    PlayerPrefs::Close();
}

}  // namespace
}  // namespace qm
