#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HudTestScene.h"
#include "game/foundation/ConstNames.h"
#include "game/hud/HudAnswerers.h"

namespace qm::test {

class HudTimingTest : public HudScene {
protected:
    void SetUp() override {
        HudScene::SetUp();
        ASSERT_TRUE(LoadHud());
    }
    // Steps until `b` has stayed at scale exactly 1 for half a second; returns the
    // seconds stepped up to the frame it came to rest, or -1 when it never did.
    float SecondsUntilPulseEnds(const Ref<Button>& b, float limit) {
        int restFrame = -1;
        for (int f = 1; f <= Frames(limit); ++f) {
            engine.Step();
            if (ScaleX(b) != 1.0f)
                restFrame = -1;
            else if (restFrame < 0)
                restFrame = f;
            if (restFrame > 0 && f - restFrame >= 30) return restFrame / 60.0f;
        }
        return -1;
    }
    float CurtainAlpha() const { return hud->chapterChangePanel->color.a; }
    bool CurtainShown() const { return hud->chapterChangePanel->gameObject()->ActiveSelf(); }
};

TEST_F(HudTimingTest, ANewerPopupReplacesTheOlderAndGetsItsOwnThreeSeconds) {
    hud->ShowPopup("first");
    EXPECT_EQ(hud->PopupText->text, "first");
    StepSeconds(2);
    hud->ShowPopup("second");
    EXPECT_EQ(hud->PopupText->text, "second");
    StepSeconds(1);  // 3 s after the first call: its routine is gone
    EXPECT_EQ(hud->PopupText->text, "second");
    engine.StepFrames(Frames(2) - 1);
    EXPECT_EQ(hud->PopupText->text, "second");
    engine.Step();  // 5 s after the first call
    EXPECT_EQ(hud->PopupText->text, "");
    EXPECT_TRUE(hud->PopupText->gameObject()->ActiveSelf()) << "cleared, not hidden";
}

TEST_F(HudTimingTest, APopupClearsAfterExactlyThreeSeconds) {
    hud->ShowPopup("SELF_FROZEN text");
    engine.StepFrames(Frames(3) - 1);
    EXPECT_EQ(hud->PopupText->text, "SELF_FROZEN text");
    engine.Step();
    EXPECT_EQ(hud->PopupText->text, "");
}

TEST_F(HudTimingTest, APulseCyclesForFiveSecondsThenRestsAtScaleOne) {
    hud->AnimateUI(hud->_jumpButton);
    EXPECT_TRUE(hud->anim);
    float largest = 1;
    for (int f = 0; f < Frames(1); ++f) {
        engine.Step();
        largest = std::max(largest, ScaleX(hud->_jumpButton));
    }
    EXPECT_GT(largest, 1.09f);
    EXPECT_LT(largest, 1.12f);
    // The timer turns `anim` off at 5 s; the cycle running then finishes (about 0.3 s).
    // Rest is counted from the last shrink, which may come just before 5 s.
    const float end = 1 + SecondsUntilPulseEnds(hud->_jumpButton, 7);
    EXPECT_GT(end, 4.7f);
    EXPECT_LT(end, 5.4f);
    EXPECT_FALSE(hud->anim);
}

TEST_F(HudTimingTest, ASecondPulseEndsWithTheFirstCallsTimer) {
    hud->AnimateUI(hud->_doorInteract);
    StepSeconds(3);
    const float doorScale = ScaleX(hud->_doorInteract);
    hud->AnimateUI(hud->_jumpButton);
    engine.Step();
    EXPECT_EQ(ScaleX(hud->_doorInteract), doorScale) << "the first button keeps the scale it had";
    const float end = 3 + 1 / 60.0f + SecondsUntilPulseEnds(hud->_jumpButton, 6);
    EXPECT_GT(end, 4.7f);
    EXPECT_LT(end, 5.4f);
}

TEST_F(HudTimingTest, StopAllAnimEndsThePulseAndResetsDoorThrowAndJump) {
    struct Case {
        const char* what;
        Ref<Button> pulsed;
        bool reset;
    };
    for (const Case& c :
         {Case{"jump", hud->_jumpButton, true}, Case{"door", hud->_doorInteract, true},
          Case{"throw", hud->_throwButton, true}, Case{"task, outside the three", hud->_taskButton, false}}) {
        SCOPED_TRACE(c.what);
        hud->AnimateUI(c.pulsed);
        StepSeconds(1);
        for (int f = 0; f < 20 && ScaleX(c.pulsed) == 1.0f; ++f) engine.Step();  // not between two cycles
        const float atStop = ScaleX(c.pulsed);
        ASSERT_NE(atStop, 1.0f);
        hud->StopAllAnim();
        for (auto& b : {hud->_doorInteract, hud->_throwButton, hud->_jumpButton}) EXPECT_EQ(ScaleX(b), 1.0f);
        StepSeconds(1);
        EXPECT_EQ(ScaleX(c.pulsed), c.reset ? 1.0f : atStop) << "the pulse has stopped";
        c.pulsed->node().SetLocalScale({1, 1, 1});
        StepSeconds(5);  // let this case's timer run out
    }
}

TEST_F(HudTimingTest, TheInventoryPulseRunsUntilStopped) {
    SceneObject* slot = engine.CreateObject("Slot", hudObj);
    struct OneSlot : ShownInventorySlots {
        SceneObject* slot;
        SceneObject* FirstShownSlot() const override { return slot; }
    } shown;
    shown.slot = slot;
    engine.Context().Provide<ShownInventorySlots>(shown);
    hud->StartInventoryAnim();
    StepSeconds(8);
    StepSeconds(0.1f);
    hud->StopInventoryAnim();
    EXPECT_EQ(slot->node.LocalScale().x, 1.0f);
    StepSeconds(1);
    EXPECT_EQ(slot->node.LocalScale().x, 1.0f);
}

TEST_F(HudTimingTest, TheLevelOpensBehindTheCurtainWhichThenClears) {
    EXPECT_EQ(CurtainAlpha(), 1.0f);
    EXPECT_FALSE(hud->chapterChangePanel->raycastTarget);
    engine.StepFrames(Frames(1) - 1);
    EXPECT_EQ(CurtainAlpha(), 1.0f) << "held for a second";
    engine.StepFrames(Frames(2) + 1);
    EXPECT_NEAR(CurtainAlpha(), 0.5f, 0.01f);
    StepSeconds(1.9f);
    EXPECT_TRUE(CurtainShown());
    StepSeconds(0.1f);
    EXPECT_FALSE(CurtainShown());
    EXPECT_EQ(CurtainAlpha(), 0.0f);
}

TEST_F(HudTimingTest, TheCurtainClosesInFourSecondsAndRunsItsCallbacks) {
    struct Case {
        const char* what;
        bool startDisabler, changeDayNIght;
        int chapter;
        bool firstNight;
    };
    for (const Case& c :
         {Case{"night falls", true, true, 2, true}, Case{"day change in chapter 1", true, true, 1, false},
          Case{"capture", false, false, 2, false}}) {
        SCOPED_TRACE(c.what);
        // From a clear curtain.
        hud->DisableChapterChangePanel();
        StepSeconds(5.1f);
        ASSERT_FALSE(CurtainShown());
        PlayerPrefs::SetInt(ConstNames::CURRENT_CHAPTER, c.chapter);
        std::vector<std::string> calls;
        struct Night : FirstNightSetup {
            std::vector<std::string>* calls;
            void InitFirstNIghtObjects() override { calls->push_back("first night"); }
        } night;
        night.calls = &calls;
        engine.Context().Provide<FirstNightSetup>(night);
        hud->EnableChapterChangePanel(
            c.startDisabler, c.changeDayNIght,
            [&](int ch) { calls.push_back("chapter " + std::to_string(ch)); },
            [&] { calls.push_back("after"); });
        EXPECT_TRUE(CurtainShown());
        EXPECT_TRUE(hud->chapterChangePanel->raycastTarget) << "catches touches at once";
        engine.StepFrames(Frames(4) - 1);
        EXPECT_LT(CurtainAlpha(), 1.0f);
        EXPECT_TRUE(calls.empty());
        engine.Step();  // 4 s
        EXPECT_EQ(CurtainAlpha(), 1.0f);
        std::vector<std::string> expected;
        if (c.firstNight) expected.push_back("first night");
        expected.push_back("chapter " + std::to_string(c.chapter));
        EXPECT_EQ(calls, expected);
        engine.StepFrames(Frames(1) - 1);
        EXPECT_EQ(calls, expected);
        EXPECT_TRUE(hud->chapterChangePanel->raycastTarget);
        engine.Step();  // 5 s
        expected.push_back("after");
        EXPECT_EQ(calls, expected);
        EXPECT_EQ(hud->chapterChangePanel->raycastTarget, !c.startDisabler) << "the fade-out has started";
        StepSeconds(5);
        EXPECT_EQ(CurtainShown(), !c.startDisabler);
        EXPECT_EQ(CurtainAlpha(), c.startDisabler ? 0.0f : 1.0f);
        EXPECT_EQ(calls, expected);
        engine.Context().Withdraw<FirstNightSetup>(night);
    }
}

TEST_F(HudTimingTest, ACaptureWhileTheOpeningCurtainClearsStillCloses) {
    // The opening fade-out is in its last seconds: the two must not cancel each other out.
    StepSeconds(2);
    int restarts = 0;
    hud->EnableChapterChangePanel(false, false, {}, [&] { ++restarts; });
    StepSeconds(2.1f);  // alpha was 0.75: the last quarter takes 1 s, then the 1 s hold
    EXPECT_EQ(CurtainAlpha(), 1.0f);
    EXPECT_EQ(restarts, 1);
    StepSeconds(3);
    EXPECT_EQ(CurtainAlpha(), 1.0f);
    EXPECT_EQ(restarts, 1);
}

}  // namespace qm::test
