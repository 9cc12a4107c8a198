#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "HudTestScene.h"
#include "game/foundation/ConstNames.h"
#include "game/hud/UIDisabler.h"
#include "platform/ui/Image.h"

namespace qm::test {

class SetAllAlphaZeroTest : public HudScene {};

TEST_F(SetAllAlphaZeroTest, PaintsTheHudOnlyWhenTheSwitchIsOn) {
    const Color alpha{1, 1, 1, 0};
    struct Case {
        const char* what;
        bool haveSwitch, uiOff;
        bool painted;
    };
    for (const Case& c : {Case{"no switch", false, false, false}, Case{"switch off", true, false, false},
                          Case{"switch on", true, true, true}}) {
        SCOPED_TRACE(c.what);
        PlayerPrefs::SetInt(ConstNames::TUTORIAL, 1);
        // The lasting switch an earlier HUD's loader built goes, so each case starts clean.
        if (UIDisabler::Instance) engine.DestroyImmediate(UIDisabler::Instance->gameObject());
        SceneObject* switchObj = nullptr;
        if (c.haveSwitch) {
            switchObj = engine.CreateDormant("UIDisabler");
            auto* s = switchObj->AddComponent<UIDisabler>();
            s->UI_Off = c.uiOff;
            s->alphaColor = alpha;
            engine.Activate(switchObj);
            ASSERT_EQ(UIDisabler::Instance.Get(), s);
        }
        ASSERT_TRUE(LoadHud());
        int painted = 0, total = 0;
        for (Image* img : hudObj->GetComponentsInChildren<Image>(true)) {
            if (img->gameObject()->name == "ChapterChangePanel") {
                EXPECT_NE(img->color, alpha) << "the curtain is never painted";
                continue;
            }
            ++total;
            if (img->color == alpha) ++painted;
        }
        EXPECT_GT(total, 20);
        EXPECT_EQ(painted, c.painted ? total : 0) << "hidden panels included";
        EXPECT_EQ(PlayerPrefs::GetInt(ConstNames::TUTORIAL), c.painted ? 0 : 1);
        engine.DestroyImmediate(hudObj);
        if (switchObj) engine.DestroyImmediate(switchObj);
    }
}

TEST_F(SetAllAlphaZeroTest, ASecondSwitchRemovesItsObject) {
    SceneObject* first = engine.CreateObject("UIDisabler");
    auto* s = first->AddComponent<UIDisabler>();
    SceneObject* second = engine.CreateObject("UIDisabler2");
    second->AddComponent<UIDisabler>();
    engine.Step();
    EXPECT_EQ(UIDisabler::Instance.Get(), s);
    EXPECT_EQ(engine.Find("UIDisabler2"), nullptr);
}

TEST_F(SetAllAlphaZeroTest, ItsKeyClearsTheRunningHudAndBringsItsColoursBack) {
    ASSERT_TRUE(LoadHud());
    UIDisabler* uiSwitch = UIDisabler::Instance.Get();
    ASSERT_NE(uiSwitch, nullptr) << "the HUD's loader builds the lasting switch";
    ASSERT_FALSE(uiSwitch->UI_Off);
    std::vector<std::pair<Image*, Color>> before;
    for (Image* img : hudObj->GetComponentsInChildren<Image>(true)) before.push_back({img, img->color});
    uiSwitch->Toggle();
    int cleared = 0;
    for (auto& [img, color] : before) cleared += img->color == uiSwitch->alphaColor;
    EXPECT_GE(cleared, static_cast<int>(before.size()) - 1) << "all but the curtain";
    uiSwitch->Toggle();
    for (auto& [img, color] : before) EXPECT_EQ(img->color, color) << img->gameObject()->name;
    EXPECT_FALSE(uiSwitch->UI_Off);
}

}  // namespace qm::test
