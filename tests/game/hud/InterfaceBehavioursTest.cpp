// The small interface behaviours: the frame-rate label and its cap, the rate-us pop-up's
// timing and buttons, the numbered store pictures, the spinner, the click-to-hide panel.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HudTestScene.h"
#include "game/foundation/ConstNames.h"
#include "game/foundation/GameSettings.h"
#include "game/hud/FPSDisplay.h"
#include "game/hud/RateUSController.h"
#include "game/hud/RotationImageUI.h"
#include "game/hud/ScreenShotMaker.h"
#include "platform/core/EventTrace.h"
#include "platform/core/FrameRate.h"
#include "platform/core/Node.h"
#include "platform/io/SceneFile.h"
#include "platform/storage/SettingsFile.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "support/TraceCount.h"
#include "support/UiClick.h"

namespace qm::test {
namespace {

// Shared ground for these tests: the event trace is captured from the start, so a test can count
// what was reported as well as look at the objects.
struct InterfaceBehaviours : HudScene {
    void SetUp() override {
        HudScene::SetUp();
        EventTrace::Capture();
    }
    // The trace, the frame-rate target and the settings file are reached through static calls and
    // would outlive the test, so they are put back before the scene goes.
    void TearDown() override {
        EventTrace::Close();
        FrameRate::SetTarget(FrameRate::kUncapped);
        SettingsFile::Close();
        HudScene::TearDown();
    }
    // The object stays dormant until `fpsText` is set, so the component wakes with its label in
    // place.
    FPSDisplay* Fps() {
        SceneObject* o = engine.CreateDormant("Fps");
        auto* fps = o->AddComponent<FPSDisplay>();
        fps->fpsText = engine.CreateObject("FpsLabel", o)->AddComponent<Text>();
        engine.Activate(o);
        return fps;
    }
};

TEST_F(InterfaceBehaviours, TheFrameRateLabelSettlesOnASteadyRate) {
    struct Case {
        float rate;
        int frames;
        const char* reads;
    };
    // From a cold start the smoothing needs about 50 frames to come within 0.2 and 70 to settle.
    const Case cases[] = {
        {30, 50, "30.2 FPS"}, {30, 70, "30.0 FPS"}, {60, 80, "60.0 FPS"}, {24, 70, "24.0 FPS"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rate);
        FPSDisplay* fps = Fps();
        // Each step lasts exactly one frame at the tested rate, so the label has a constant input
        // to settle on.
        for (int i = 0; i < c.frames; ++i) engine.Step(1.0f / c.rate);
        EXPECT_EQ(fps->fpsText->text, c.reads) << "after " << c.frames << " frames";
        // One percent is 0.3 at 30 FPS, wide enough for the 30.2 still read after 50 frames.
        EXPECT_NEAR(fps->fps, c.rate, c.rate * 0.01f);
        // A label left alive would make the next one remove itself as a second.
        engine.DestroyImmediate(fps->gameObject());
    }
}

TEST_F(InterfaceBehaviours, TheLabelIsAThinStripAtTheTopAndThereIsOnlyOne) {
    FPSDisplay* fps = Fps();
    engine.Step();
    // The expected size is integer arithmetic: 2160 / 50 gives 43, not 43.2.
    EXPECT_FLOAT_EQ(fps->fpsText->fontSize, 1080 * 2 / 50);  // no canvas: canvas units are pixels
    SceneObject* second = engine.CreateObject("Fps2");
    second->AddComponent<FPSDisplay>();
    engine.Step();
    EXPECT_EQ(FPSDisplay::Instance.Get(), fps);
    // Only the component goes; its object is still there to be asked.
    EXPECT_EQ(second->GetComponent<FPSDisplay>(), nullptr) << "a second label removes itself";
}

TEST_F(InterfaceBehaviours, TheFrameRateCapFollowsTheSetting) {
    struct Case {
        const char* what;
        int stored;  // -1: never set; 0 off, 1 on
        int target;
    };
    // "first run" has to stay first: the other cases store a value, and after that the setting no
    // longer counts as never set.
    for (const Case& c : {Case{"first run", -1, 60}, Case{"kept on", 1, 60}, Case{"turned off", 0, 0}}) {
        SCOPED_TRACE(c.what);
        if (c.stored >= 0) GameSettings::SetFrameRateCap(c.stored == 1);
        FPSDisplay* fps = Fps();
        // No step is needed before this: the cap is applied as the label wakes.
        EXPECT_EQ(FrameRate::Target(), c.target);
        engine.DestroyImmediate(fps->gameObject());
    }
    // Called with no label alive and the setting just stored as off, so it must both store the
    // choice and move the target from 0 to 60.
    FPSDisplay::SetCapOn(true);
    EXPECT_EQ(FrameRate::Target(), 60);
    EXPECT_TRUE(GameSettings::FrameRateCap());
    EXPECT_NEAR(FrameRate::MinimumFrameSeconds(), 1.0 / 60, 1e-9);
    // At least one, because the cases above may have reported the same target.
    EXPECT_GE(test::CountTraced("frame_rate_cap", "\"target\":60"), 1u);
}

struct RateUs : InterfaceBehaviours {
    // The controller is handed neither the panel nor the buttons. It looks them up itself when it
    // wakes, so they are created before `Activate`.
    RateUSController* Menu() {
        SceneObject* panel = engine.CreateObject("RateUsAndroid");
        for (const char* name : {"RateBtn", "LaterBtn", "CloseBtn"})
            engine.CreateObject(name, panel)->AddComponent<Button>();
        SceneObject* o = engine.CreateDormant("MenuCanvas");
        auto* c = o->AddComponent<RateUSController>();
        engine.Activate(o);
        return c;
    }
    // Call this before Menu(): whether the panel shows is decided while the controller wakes.
    static void Prefs(int launches, int rated, int tutorial) {
        PlayerPrefs::SetInt(ConstNames::GAME_LAUNCH, launches);
        PlayerPrefs::SetInt(ConstNames::RATED, rated);
        PlayerPrefs::SetInt(ConstNames::MAIN_TUTORIAL, tutorial);
    }
};

TEST_F(RateUs, ShowsFromTheSecondLaunchOnceTheTutorialIsDoneUntilRated) {
    struct Case {
        const char* what;
        int launches, rated, tutorial;
        bool shown;
    };
    // Shown needs at least two launches, a finished tutorial and a Rated value other than 1. So 5
    // launches with Rated 2 still shows it, while 5 launches with Rated 1 does not.
    const Case cases[] = {
        {"first launch", 1, 0, 1, false},      {"second launch", 2, 0, 1, true},
        {"tenth launch", 10, 0, 1, true},      {"already rated", 5, 1, 1, false},
        {"tutorial not done", 5, 0, 0, false}, {"a stray Rated value", 5, 2, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Prefs(c.launches, c.rated, c.tutorial);
        RateUSController* r = Menu();
        ASSERT_TRUE(r->androidRateUsPanel);
        EXPECT_EQ(r->androidRateUsPanel->ActiveSelf(), c.shown);
        // The panel is not a child of the controller's object, so it is destroyed separately; left
        // behind, it would share its name with the one the next case makes.
        engine.DestroyImmediate(r->androidRateUsPanel.Get());
        engine.DestroyImmediate(r->gameObject());
    }
}

TEST_F(RateUs, RatingOpensTheStorePageOnceAndForAll) {
    Prefs(3, 0, 1);
    RateUSController* r = Menu();
    ASSERT_TRUE(r->androidRateUsPanel->ActiveSelf());
    r->rateBtn->onClick.Raise();
    EXPECT_FALSE(r->androidRateUsPanel->ActiveSelf());
    EXPECT_EQ(PlayerPrefs::GetInt(ConstNames::RATED), 1);
    EXPECT_EQ(test::CountTraced("link_opened", "flathub.org/apps/net.quillmoor.Quillmoor"), 1u);
    EXPECT_EQ(r->playStoreLink, "https://flathub.org/apps/net.quillmoor.Quillmoor");
    engine.DestroyImmediate(r->androidRateUsPanel.Get());
    engine.DestroyImmediate(r->gameObject());
    // The launches and the tutorial still qualify, so the stored rating alone keeps this panel
    // hidden.
    r = Menu();
    EXPECT_FALSE(r->androidRateUsPanel->ActiveSelf()) << "never again after rating";
}

TEST_F(RateUs, LaterAndTheCrossOnlyCloseIt) {
    for (const char* button : {"LaterBtn", "CloseBtn"}) {
        SCOPED_TRACE(button);
        Prefs(3, 0, 1);
        RateUSController* r = Menu();
        ASSERT_TRUE(r->androidRateUsPanel->ActiveSelf());
        engine.Find(button)->GetComponent<Button>()->onClick.Raise();
        EXPECT_FALSE(r->androidRateUsPanel->ActiveSelf());
        // Rated stays 0, so the pop-up may come back at a later launch.
        EXPECT_EQ(PlayerPrefs::GetInt(ConstNames::RATED), 0);
        EXPECT_EQ(test::CountTraced("link_open"), 0u);
        engine.DestroyImmediate(r->androidRateUsPanel.Get());
        engine.DestroyImmediate(r->gameObject());
    }
}

TEST_F(InterfaceBehaviours, StorePicturesAreNumberedOnAcrossARestart) {
    PlayerPrefs::SetString(ScreenShotMaker::kFolderKey, dir.File("shots"));
    // One call is one session: the maker is created, takes its pictures and is destroyed, so
    // nothing but the stored counter carries over to the next.
    auto run = [&](int pictures) {
        SceneObject* o = engine.CreateObject("Shots");
        auto* maker = o->AddComponent<ScreenShotMaker>();
        engine.Step();
        for (int i = 0; i < pictures; ++i) {
            maker->ScreenShot();
            // Gives the three files of one picture frames to be written before the next picture
            // starts.
            engine.StepFrames(8);
        }
        engine.DestroyImmediate(o);
    };
    run(2);
    run(1);  // the game started again: the numbering goes on from "CurScreen"
    EXPECT_EQ(PlayerPrefs::GetInt(ScreenShotMaker::kCounterKey), 3);
    std::vector<std::string> paths;
    for (const std::string& l : EventTrace::Captured())
        if (l.find("\"event\":\"screenshot\"") != std::string::npos) paths.push_back(l);
    // Three pictures, each in three variants.
    ASSERT_EQ(paths.size(), 9u);
    const std::string folder = dir.File("shots") + "/";
    const char* expected[] = {"_10_screenShot_1", "_7_screenShot_1", "_mob_screenShot_1",
                              "_10_screenShot_2", "_7_screenShot_2", "_mob_screenShot_2",
                              "_10_screenShot_3", "_7_screenShot_3", "_mob_screenShot_3"};
    for (size_t i = 0; i < paths.size(); ++i)
        EXPECT_NE(paths[i].find(folder + expected[i] + ".png"), std::string::npos) << paths[i];
}

TEST_F(InterfaceBehaviours, TheSpinnerTurnsAtItsSpeedAndAClickHidesItsPanel) {
    SceneObject* o = engine.CreateObject("Spinner");
    o->AddComponent<RotationImageUI>()->rotationSpeed = 90;
    engine.StepFrames(60);  // one second of physics steps
    // At 90 degrees a second one frame turns 1.5 degrees, so the tolerance of 2 allows for about
    // one frame more or less.
    EXPECT_NEAR(o->node.LocalEulerAngles().z, 90, 2);

    ASSERT_TRUE(LoadHud());
    engine.Step();
    hud->OpenTaskSPanel();
    engine.Step();
    ASSERT_TRUE(Shown(hud->_taskPanel));
    ASSERT_TRUE(Click(engine, hud->_taskPanel.Get()));
    EXPECT_FALSE(Shown(hud->_taskPanel)) << "a tap on the panel hides it";
    EXPECT_EQ(test::CountTraced("panel_hidden", "Tasks"), 1u);
}

}  // namespace
}  // namespace qm::test
