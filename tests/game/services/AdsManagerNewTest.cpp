// The local advert service: a card that pauses and silences the game, interstitials that
// a premium day suppresses, rewarded videos completed at the end of their countdown or
// skipped.
#include "game/foundation/SettingsMy.h"
#include "game/services/AdsBanner.h"
#include "game/services/ServicesFixture.h"
#include "platform/audio/AudioListener.h"
#include "platform/ui/Button.h"

namespace qm {
namespace {

using test::ServicesTest;

TEST_F(ServicesTest, AnInterstitialPausesAndMutesUntilItsCloseButtonIsPressed) {
    BuildServices();
    ads->ShowInterstitial();
    ASSERT_EQ(ads->Showing(), AdsManagerNew::Card::Interstitial);
    EXPECT_EQ(Time::timeScale, 0);
    EXPECT_EQ(AudioListener::Volume(), 0);
    EXPECT_FALSE(ads->adCloseButton->gameObject()->ActiveSelf());  // not yet closable
    engine.StepFrames(static_cast<int>(ads->interstitialCloseAfter * 60) + 2);
    ASSERT_TRUE(ads->adCloseButton->gameObject()->ActiveInHierarchy());
    ads->adCloseButton->onClick.Raise();
    EXPECT_EQ(ads->Showing(), AdsManagerNew::Card::None);
    EXPECT_EQ(Time::timeScale, 1);
    EXPECT_EQ(AudioListener::Volume(), 1);
    EXPECT_FALSE(ads->interLoaded);  // the next one loads anew
}

TEST_F(ServicesTest, APremiumDaySuppressesInterstitialsButNotARequestedVideo) {
    BuildServices();
    SettingsMy::BuyPremiumDay();
    ads->ShowInterstitial();
    EXPECT_EQ(ads->Showing(), AdsManagerNew::Card::None);
    AdsManagerNew::rewardedState = RewardedState::Hint;
    ads->ShowRewarded();
    EXPECT_EQ(ads->Showing(), AdsManagerNew::Card::Rewarded);
}

TEST_F(ServicesTest, ASkippedVideoRaisesSkippedAndReportsRewardSkip) {
    BuildServices();
    int completed = 0, skipped = 0;
    Subscription c = AdsManagerNew::OnRewardedCompleted.Subscribe([&] { ++completed; });
    Subscription s = AdsManagerNew::OnRewardedSkipped.Subscribe([&] { ++skipped; });
    ads->ShowRewarded();
    engine.StepFrames(60);
    ads->CloseCard();
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(skipped, 1);
    EXPECT_TRUE(Contains(Traced("analytics"), ": Reward_Skip"));
    EXPECT_EQ(Time::timeScale, 1);
}

TEST_F(ServicesTest, AVideoWatchedToTheEndCompletesOnceAndClosesItself) {
    BuildServices();
    int completed = 0, skipped = 0;
    Subscription c = AdsManagerNew::OnRewardedCompleted.Subscribe([&] { ++completed; });
    Subscription s = AdsManagerNew::OnRewardedSkipped.Subscribe([&] { ++skipped; });
    ads->ShowRewarded();
    engine.StepFrames(static_cast<int>(ads->rewardedSeconds * 60) + 2);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(skipped, 0);
    EXPECT_EQ(ads->Showing(), AdsManagerNew::Card::None);
}

TEST_F(ServicesTest, AShopVideoLeavesTheTimeScaleAsTheShopHadIt) {
    BuildServices();
    AdsManagerNew::rewardedState = RewardedState::SuperShop;
    Time::timeScale = 0;  // the revival pop-up paused the game before opening the shop
    ads->ShowRewarded();
    engine.StepFrames(static_cast<int>(ads->rewardedSeconds * 60) + 2);
    EXPECT_EQ(Time::timeScale, 0);
    EXPECT_EQ(AudioListener::Volume(), 1);
    Time::timeScale = 1;
}

TEST_F(ServicesTest, AVideoAskedForBeforeItLoadedWaitsForTheLoadingWindow) {
    ASSERT_NE(InstantiateResource("Services/GameServices"), nullptr);
    ads = AdsManagerNew::Instance.Get();
    engine.Step();
    ads->ShowRewarded();  // not loaded yet: the overlay shows for the whole window
    EXPECT_TRUE(ads->loadingADSscreen->ActiveSelf());
    engine.StepFrames(static_cast<int>(ads->rewardWindowSeconds * 60) - 10);
    EXPECT_EQ(ads->Showing(), AdsManagerNew::Card::None);
    engine.StepFrames(15);
    EXPECT_EQ(ads->Showing(), AdsManagerNew::Card::Rewarded);
    EXPECT_FALSE(ads->loadingADSscreen->ActiveSelf());
}

TEST_F(ServicesTest, TheBannerShowsUnlessAPremiumDayOrTheSettingTurnsItOff) {
    BuildServices();
    struct Case {
        bool premium, advertsOff, shown;
    };
    for (Case c : {Case{false, false, true}, Case{true, false, false}, Case{false, true, false}}) {
        PlayerPrefs::DeleteAll();
        if (c.premium) SettingsMy::BuyPremiumDay();
        if (c.advertsOff) PlayerPrefs::SetInt(ConstNames::ADVERTS, 0);
        SceneObject* holder = engine.CreateObject("Banner");
        SceneObject* strip = engine.CreateObject("Strip", holder);
        strip->SetActive(false);
        holder->AddComponent<AdsBanner>()->banner = strip;
        engine.Step();
        EXPECT_EQ(strip->ActiveSelf(), c.shown) << c.premium << c.advertsOff;
        engine.Destroy(holder);
        engine.Step();
    }
}

}  // namespace
}  // namespace qm
