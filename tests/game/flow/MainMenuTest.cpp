// What a new game keeps and clears in the preference store, and where continue goes.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "game/flow/MainMenu.h"
#include "game/foundation/ConstNames.h"
#include "game/foundation/SettingsMy.h"
#include "game/inventory/InventoryPurchase.h"
#include "game/shop/PurchaseDelivery.h"
#include "game/shop/SuperShop.h"
#include "platform/core/Engine.h"
#include "platform/core/EngineSystems.h"
#include "platform/core/LevelContext.h"
#include "platform/core/SceneObject.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/PlayerPrefs.h"
#include "support/TempDir.h"

namespace qm {
namespace {

class MainMenuTest : public ::testing::Test {
protected:
    void SetUp() override {
        DataFolder::SetPath(dir.Path());
        ASSERT_TRUE(PlayerPrefs::Open(dir.File("prefs.sqlite")));
    }
    void TearDown() override { PlayerPrefs::Close(); }
    test::TempDir dir;
};

TEST_F(MainMenuTest, ANewGameKeepsTheApplesSettingsAndLanguageAndClearsTheGame) {
    struct Kept {
        const char* key;
        int value;
    };
    const Kept kept[] = {{ConstNames::GOLDEN_APPLES, 73}, {ConstNames::MUSIC, 0},
                         {ConstNames::LANGUAGE, 8},       {ConstNames::MAIN_TUTORIAL, 1},
                         {ConstNames::FREE_APPLES, 1},    {ConstNames::SETTINGS, 1},
                         {ConstNames::RESOLUTION, 0},     {ConstNames::GAME_LAUNCH, 4}};
    for (const Kept& k : kept) PlayerPrefs::SetInt(k.key, k.value);
    PlayerPrefs::SetFloat(ConstNames::SENSITIVITY, 0.7f);
    const char* cleared[] = {ConstNames::CURRENT_QUEST,  ConstNames::CURRENT_CHAPTER,
                             ConstNames::SHOW_JUMP_HINT, ConstNames::BLASTER_SHOTS,
                             ConstNames::SHOCKER_SHOTS,  ConstNames::VENDOR_TASK};
    for (const char* key : cleared) PlayerPrefs::SetInt(key, 3);

    MainMenu::ResetPreferences();

    for (const Kept& k : kept) EXPECT_EQ(PlayerPrefs::GetInt(k.key), k.value) << k.key;
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat(ConstNames::SENSITIVITY), 0.7f);
    for (const char* key : cleared) EXPECT_FALSE(PlayerPrefs::HasKey(key)) << key;
    EXPECT_EQ(PlayerPrefs::GetInt(ConstNames::ACCEPT_POLICY), 2);
    EXPECT_EQ(PlayerPrefs::GetInt(ConstNames::MAX_SLOT_COUNT), 5);
    EXPECT_FALSE(SettingsMy::Premium());
}

// Killed at any write of the reset, the store holds the old game or the whole new one.
TEST_F(MainMenuTest, ANewGameKilledAtAnyWriteLeavesTheOldGameOrTheWholeNewOne) {
    PlayerPrefs::Close();
    const int kept[][2] = {{0, 73}, {1, 1}, {2, 1}, {3, 4}};  // index into the names below, value
    const char* names[] = {ConstNames::GOLDEN_APPLES, ConstNames::FREE_APPLES, ConstNames::MAIN_TUTORIAL,
                           ConstNames::GAME_LAUNCH};
    int killed = 0;
    for (int killAt : {1, 2, 3, 10, 20}) {
        test::TempDir folder;
        const std::string store = folder.File("prefs.sqlite");
        ASSERT_TRUE(PlayerPrefs::Open(store));
        for (const auto& k : kept) PlayerPrefs::SetInt(names[k[0]], k[1]);
        PlayerPrefs::SetInt(ConstNames::ACCEPT_POLICY, 2);
        PlayerPrefs::SetInt(ConstNames::CURRENT_QUEST, 6);
        PlayerPrefs::SetInt(ConstNames::CURRENT_CHAPTER, 2);
        SettingsMy::BuyPremiumDay();
        const std::string premiumEnd = PlayerPrefs::GetString(ConstNames::PREMIUM_END_DATE);
        PlayerPrefs::Close();

        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            PlayerPrefs::Open(store);
            PlayerPrefs::KillBeforeCommit(killAt);
            MainMenu::ResetPreferences();
            PlayerPrefs::Close();
            ::_exit(0);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        killed += WIFSIGNALED(status);

        ASSERT_TRUE(PlayerPrefs::Open(store));
        for (const auto& k : kept)
            EXPECT_EQ(PlayerPrefs::GetInt(names[k[0]]), k[1]) << names[k[0]] << ", kill at write " << killAt;
        EXPECT_EQ(PlayerPrefs::GetInt(ConstNames::ACCEPT_POLICY), 2) << "kill at write " << killAt;
        EXPECT_EQ(PlayerPrefs::GetString(ConstNames::PREMIUM_END_DATE), premiumEnd)
            << "kill at write " << killAt;
        const bool oldGame = PlayerPrefs::GetInt(ConstNames::CURRENT_QUEST) == 6;
        const bool newGame = !PlayerPrefs::HasKey(ConstNames::CURRENT_QUEST) &&
                             !PlayerPrefs::HasKey(ConstNames::CURRENT_CHAPTER) &&
                             PlayerPrefs::GetInt(ConstNames::MAX_SLOT_COUNT) == 5;
        EXPECT_TRUE(oldGame || newGame) << "kill at write " << killAt;
        PlayerPrefs::Close();
    }
    EXPECT_GE(killed, 1) << "the first write was killed";
}

TEST_F(MainMenuTest, ARunningPremiumDaySurvivesANewGame) {
    SettingsMy::BuyPremiumDay();
    const std::string end = PlayerPrefs::GetString(ConstNames::PREMIUM_END_DATE);
    MainMenu::ResetPreferences();
    EXPECT_TRUE(SettingsMy::Premium());
    EXPECT_EQ(PlayerPrefs::GetString(ConstNames::PREMIUM_END_DATE), end);
}

TEST_F(MainMenuTest, TheMenuConvertsTheLegacyFilesAtItsStartAndANewGameStartsFromTheBoughtItems) {
    Slot battery("Battery", 2, true, true);
    battery._isFinded = true;
    const SlotsData bought{{battery}};
    ASSERT_TRUE(InventoryPurchase::SaveToJson(SlotsData{{Slot("GoldKey", false, false)}}, false));
    ASSERT_TRUE(InventoryPurchase::SaveToJson(bought, true));
    const std::string legacy = InventoryPurchase::GetSaveFilePath(InventoryPurchase::kLegacyGameInventory);
    ASSERT_TRUE(DataFolder::WriteAtomic(legacy, "not a binary record"));

    Engine engine;
    InstallEngineSystems(engine);
    auto* menu = engine.CreateObject("Menu")->AddComponent<MainMenu>();
    engine.StepFrames(2);
    EXPECT_FALSE(DataFolder::Exists(legacy));  // damaged: set aside, not tried again
    EXPECT_TRUE(DataFolder::Exists(legacy + ".damaged-1"));

    menu->PlayNewGame();
    engine.StepFrames(2);
    EXPECT_EQ(InventoryPurchase::LoadFromJson(false), bought);
}

// Bought in the menu, before any level ran: the item is in both files, so the next level and
// every new game after it start with it.
TEST_F(MainMenuTest, TheMenusShopDeliversItsPurchasesIntoBothInventoryFiles) {
    Engine engine;
    InstallEngineSystems(engine);
    engine.CreateObject("Menu")->AddComponent<MainMenu>();
    engine.StepFrames(2);
    PurchaseDelivery* delivery = engine.Context().GetOrNull<PurchaseDelivery>();
    ASSERT_NE(delivery, nullptr);
    ASSERT_TRUE(delivery->DeliverToInventory("InventoryItems/Battery", true));
    for (bool boughtFile : {false, true}) {
        const SlotsData saved = InventoryPurchase::LoadFromJson(boughtFile);
        ASSERT_EQ(saved._slots.size(), 1u) << (boughtFile ? "bought file" : "game file");
        EXPECT_EQ(saved._slots[0]._name, "Battery");
    }
}

TEST_F(MainMenuTest, ContinueGoesToTheLevelOfTheSavedChapter) {
    for (auto [chapter, level] : {std::pair{1, ConstNames::LEVEL_1}, std::pair{2, ConstNames::LEVEL_1},
                                  std::pair{3, ConstNames::LEVEL_2}}) {
        PlayerPrefs::SetInt(ConstNames::CURRENT_CHAPTER, chapter);
        EXPECT_EQ(MainMenu::ContinueLevel(), level) << chapter;
    }
}

}  // namespace
}  // namespace qm
