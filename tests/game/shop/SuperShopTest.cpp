// The shop as shipped (HUD/SuperShop) over the run's services: prices against the balance,
// the premium day, apples for a shop video only, and the strip's snapping.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/foundation/ConstNames.h"
#include "game/foundation/SettingsMy.h"
#include "game/services/AdsManagerNew.h"
#include "game/shop/PurchaseDelivery.h"
#include "game/shop/SuperShop.h"
#include "platform/core/Engine.h"
#include "platform/core/EngineSystems.h"
#include "platform/core/EventTrace.h"
#include "platform/core/LevelContext.h"
#include "platform/core/Time.h"
#include "platform/graphics/Screen.h"
#include "platform/io/SceneFile.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "support/TempDir.h"

namespace qm {
namespace {

class SuperShopTest : public ::testing::Test {
protected:
    void SetUp() override {
        DataFolder::SetPath(dir.Path());
        ASSERT_TRUE(PlayerPrefs::Open(dir.File("prefs.sqlite")));
        Screen::SetSize(1920, 1080);
        InstallEngineSystems(engine);
        EventTrace::Capture();
        ASSERT_NE(InstantiateResource("Services/GameServices"), nullptr);
        SceneObject* o = InstantiateResource("HUD/SuperShop");
        ASSERT_NE(o, nullptr);
        shop = o->GetComponent<SuperShop>();
        ASSERT_NE(shop, nullptr);
        engine.Context().Provide<PurchaseDelivery>(inventory);
        engine.StepFrames(40);  // started, and the local adverts are loaded
    }
    void TearDown() override {
        AdsManagerNew::rewardedState = RewardedState::Shop;
        EventTrace::Close();
        PlayerPrefs::Close();
    }

    // The inventory as the shop reaches it: what it was handed, and where.
    struct Delivered : PurchaseDelivery {
        std::vector<std::string>& items;
        explicit Delivered(std::vector<std::string>& i) : items(i) {}
        bool DeliverToInventory(const std::string& item, bool inMenu) override {
            items.push_back(item + (inMenu ? " (menu)" : " (game)"));
            return true;
        }
    };

    test::TempDir dir;
    std::vector<std::string> delivered;
    Delivered inventory{delivered};  // outlives the engine whose context holds it
    Engine engine;
    SuperShop* shop = nullptr;
};

TEST_F(SuperShopTest, AnItemCostsItsPriceAndExactlyThePriceIsEnough) {
    struct Case {
        int balance, button;
        bool bought;
        int after;
    };
    for (Case c : {Case{100, 0, true, 0}, Case{84, 2, false, 84}, Case{85, 2, true, 0},
                   Case{24, 7, false, 24}, Case{600, 5, true, 100}}) {
        delivered.clear();
        SuperShop::GoldenApples(c.balance);
        shop->buyForApplesBtns[c.button]->onClick.Raise();
        EXPECT_EQ(SuperShop::GoldenApples(), c.after) << c.balance << " for button " << c.button;
        EXPECT_EQ(delivered.size(), c.bought ? 1u : 0u) << c.balance;
    }
    delivered.clear();
    SuperShop::GoldenApples(100);
    shop->buyForApplesBtns[0]->onClick.Raise();
    ASSERT_EQ(delivered.size(), 1u);
    EXPECT_EQ(delivered[0], "InventoryItems/IceTrap (game)");
    EXPECT_EQ(shop->goldenApplesCountText->text, "0");
}

TEST_F(SuperShopTest, WithoutAnInventoryToTakeItAnItemIsNotSoldAndKeepsTheApples) {
    engine.Context().Withdraw<PurchaseDelivery>(inventory);
    SuperShop::GoldenApples(300);
    EXPECT_FALSE(shop->BuyItemForGoldenApples("InventoryItems/Gun", 250, 3));
    EXPECT_EQ(SuperShop::GoldenApples(), 300);
}

TEST_F(SuperShopTest, ThePremiumDayCostsFiveHundredAndStartsNow) {
    SuperShop::GoldenApples(499);
    shop->buyForApplesBtns[8]->onClick.Raise();
    EXPECT_FALSE(SettingsMy::Premium());
    SuperShop::GoldenApples(500);
    shop->buyForApplesBtns[8]->onClick.Raise();
    EXPECT_TRUE(SettingsMy::Premium());
    EXPECT_EQ(SuperShop::GoldenApples(), 0);
}

TEST_F(SuperShopTest, OnlyAShopVideoWatchedToTheEndGivesTwentyFiveApples) {
    AdsManagerNew* ads = AdsManagerNew::Instance.Get();
    ASSERT_NE(ads, nullptr);
    SuperShop::GoldenApples(10);
    const int videoFrames = static_cast<int>(ads->rewardedSeconds * 60) + 2;

    AdsManagerNew::rewardedState = RewardedState::Hint;  // a hint's video
    ads->ShowRewarded();
    engine.StepFrames(videoFrames);
    EXPECT_EQ(SuperShop::GoldenApples(), 10);

    shop->freeApplesButton->onClick.Raise();  // the shop's own, skipped
    engine.StepFrames(30);
    ads->CloseCard();
    EXPECT_EQ(SuperShop::GoldenApples(), 10);

    engine.StepFrames(40);
    shop->freeApplesButton->onClick.Raise();  // watched to the end
    engine.StepFrames(videoFrames);
    EXPECT_EQ(SuperShop::GoldenApples(), 35);
}

TEST_F(SuperShopTest, TheNearestPageSkipsTheFirstTwoAndATieKeepsTheLowerOne) {
    shop->pansPos = {{0, 0}, {-100, 0}, {-200, 0}, {-300, 0}, {-400, 0}};
    EXPECT_EQ(shop->NearestPage(0), 2);
    EXPECT_EQ(shop->NearestPage(-310), 3);
    EXPECT_EQ(shop->NearestPage(-350), 3);
    EXPECT_EQ(shop->NearestPage(-351), 4);
}

TEST_F(SuperShopTest, AReleasedStripSettlesOnTheNearerPagePlusTheOffset) {
    shop->OpenShop(true);
    shop->snapOffset = 200;
    RectTransform* content = shop->contentRect.Get();
    ASSERT_NE(content, nullptr);
    ASSERT_GT(shop->panCount, 5);
    const float p3 = shop->pansPos[3].x, p4 = shop->pansPos[4].x;
    content->anchoredPosition.x = p3 + (p4 - p3) * 0.4f;  // let go nearer to page 3
    engine.StepFrames(120);
    EXPECT_EQ(shop->selectedPanID, 3);
    EXPECT_NEAR(content->anchoredPosition.x, p3 + 200, 1.0f);
}

TEST_F(SuperShopTest, TabsJumpToTheirPagesAndCloseRestoresTheGame) {
    shop->OpenShop(true);
    shop->shopButtons[1]->onClick.Raise();
    engine.StepFrames(30);
    EXPECT_EQ(shop->selectedPanID, 10);
    Time::timeScale = 0;
    AdsManagerNew::rewardedState = RewardedState::SuperShop;
    shop->shopButtons[3]->onClick.Raise();
    EXPECT_FALSE(shop->shopPanel->ActiveSelf());
    EXPECT_EQ(Time::timeScale, 1);
    EXPECT_EQ(AdsManagerNew::rewardedState, RewardedState::Hint);
}

}  // namespace
}  // namespace qm
