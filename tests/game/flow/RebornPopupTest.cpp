// The revival pop-up: what it offers at the first and later captures, its countdown, the
// apple price against the balance, the advert revival and the restart.
#include "game/flow/FlowFixture.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace qm {
namespace {

using test::FlowTest;

bool Shown(const Ref<Button>& b) {
    return b && b->gameObject()->ActiveInHierarchy();
}

TEST(RebornPopupRing, ColoursByFillAndTheBoundariesKeepTheLastOne) {
    const Color grey{0.5f, 0.5f, 0.5f, 1};
    struct Case {
        float fill;
        Color want;
    };
    for (Case c :
         {Case{0.99f, RebornPopup::kGreen}, Case{0.61f, RebornPopup::kGreen}, Case{0.6f, grey},
          Case{0.59f, RebornPopup::kYellow}, Case{0.31f, RebornPopup::kYellow}, Case{0.3f, grey},
          Case{0.29f, RebornPopup::kRed}, Case{0.01f, RebornPopup::kRed}, Case{0, grey}, Case{1, grey}}) {
        Color got = RebornPopup::RingColor(c.fill, grey);
        EXPECT_EQ(got.r, c.want.r) << c.fill;
        EXPECT_EQ(got.g, c.want.g) << c.fill;
    }
}

TEST_F(FlowTest, TheFirstCaptureOffersTheAdvertAndLaterOnesOnlyTheApples) {
    LoadHud();
    popup->ShowPopup();
    EXPECT_TRUE(popup->_content->ActiveSelf());
    EXPECT_TRUE(Shown(popup->_adsButton));
    EXPECT_TRUE(Shown(popup->_appleButton));
    EXPECT_FALSE(Shown(popup->_appleButtonCenter));
    EXPECT_TRUE(popup->blockDistanceChecker);
    SuperShop::GoldenApples(100);
    ASSERT_TRUE(test::Click(engine, popup->_appleButton->gameObject()));
    EXPECT_FALSE(popup->_content->ActiveSelf());
    EXPECT_EQ(SuperShop::GoldenApples(), 50);
    engine.StepFrames(Frames(RebornPopup::kBlockAfterRevival) + 2);
    EXPECT_FALSE(popup->blockDistanceChecker);

    popup->ShowPopup();
    EXPECT_FALSE(Shown(popup->_adsButton));
    EXPECT_FALSE(Shown(popup->_appleButton));
    EXPECT_TRUE(Shown(popup->_appleButtonCenter));
}

TEST_F(FlowTest, OneAppleShortPausesAndOpensTheShopOnTheAppleOffers) {
    LoadHud();
    SuperShop::GoldenApples(popup->_applesForFreedom - 1);
    popup->ShowPopup();
    engine.StepFrames(60);
    ASSERT_TRUE(test::Click(engine, popup->_appleButton->gameObject()));
    const float left = popup->_time;
    EXPECT_EQ(Time::timeScale, 0);
    EXPECT_TRUE(shop->shopPanel->ActiveSelf());
    engine.StepFrames(30);  // the tab's jump runs on real time
    EXPECT_EQ(shop->selectedPanID, 10);
    engine.StepFrames(120);
    EXPECT_FLOAT_EQ(popup->_time, left);  // the countdown stands still
    EXPECT_EQ(SuperShop::GoldenApples(), popup->_applesForFreedom - 1);
    shop->CloseShop();
    engine.StepFrames(60);
    EXPECT_LT(popup->_time, left);
    EXPECT_TRUE(popup->_content->ActiveSelf());
}

// The pop-up pauses once the shop is open, so the shop's own close tab lets the game run on.
TEST_F(FlowTest, TheShopOpenedForApplesClosesIntoTheRunningCountdown) {
    LoadHud();
    SuperShop::GoldenApples(popup->_applesForFreedom - 1);
    popup->ShowPopup();
    ASSERT_TRUE(test::Click(engine, popup->_appleButton->gameObject()));
    EXPECT_EQ(Time::timeScale, 0);
    engine.StepFrames(30);
    const float left = popup->_time;
    ASSERT_TRUE(test::Click(engine, shop->shopButtons[3]->gameObject()));
    EXPECT_FALSE(shop->shopPanel->ActiveSelf());
    EXPECT_EQ(Time::timeScale, 1);
    engine.StepFrames(30);
    EXPECT_LT(popup->_time, left);
}

TEST_F(FlowTest, TheTenSecondCountdownTurnsYellowThenRestartsBehindTheCurtain) {
    LoadHud();
    ASSERT_EQ(popup->_timer, 10);
    popup->ShowPopup();
    engine.StepFrames(Frames(5));
    EXPECT_EQ(popup->_timerText->text, "5.0");
    EXPECT_EQ(popup->_fillImage->color.g, RebornPopup::kYellow.g);
    engine.StepFrames(Frames(5) + 2);
    EXPECT_FALSE(popup->_content->ActiveSelf());
    EXPECT_TRUE(Traced("\"Close\"") || Traced(": Close\""));
    EXPECT_FALSE(Traced("\"scene_requested\""));  // not before the curtain has closed
    engine.StepFrames(Frames(5));
    EXPECT_TRUE(Traced("\"event\":\"scene_requested\",\"scene\":\"SimpleGameLevel\""));
    EXPECT_TRUE(SceneController::catchUp);
}

TEST_F(FlowTest, ARestartInChapterThreeGoesBackToChapterTwoQuestFive) {
    LoadHud();
    PlayerPrefs::SetInt(ConstNames::CURRENT_CHAPTER, 3);
    PlayerPrefs::SetInt(ConstNames::CURRENT_QUEST, 10);
    SceneController::loadedLevelName = ConstNames::LEVEL_2;
    popup->RestartLevel();
    EXPECT_EQ(PlayerPrefs::GetInt(ConstNames::CURRENT_CHAPTER), 2);
    EXPECT_EQ(PlayerPrefs::GetInt(ConstNames::CURRENT_QUEST), 5);
    EXPECT_TRUE(Traced("\"scene\":\"Level_2\""));
}

TEST_F(FlowTest, TheAdvertRevivesButAShopVideoWhileThePopupIsOpenDoesNot) {
    LoadHud();
    const int frames = Frames(ads->rewardedSeconds) + 2;
    popup->ShowPopup();
    AdsManagerNew::rewardedState = RewardedState::SuperShop;  // apples from the shop's video
    ads->ShowRewarded();
    engine.StepFrames(frames);
    EXPECT_TRUE(popup->_content->ActiveSelf());
    EXPECT_EQ(SuperShop::GoldenApples(), SuperShop::kApplesForAdvert);
    Time::timeScale = 1;
    AdsManagerNew::rewardedState = RewardedState::Hint;
    engine.StepFrames(40);
    ASSERT_TRUE(test::Click(engine, popup->_adsButton->gameObject()));
    engine.StepFrames(frames);
    EXPECT_FALSE(popup->_content->ActiveSelf());
    EXPECT_TRUE(Traced("Reborned  : lv_"));
}

}  // namespace
}  // namespace qm
