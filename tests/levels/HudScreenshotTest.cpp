// The level with its HUD in a real window: every control the player needs is on screen
// and actually drawn, at a wide and a small window size. Writes the screenshots beside the
// test binary (hud-1280x720.png, hud-800x600.png) for a person to look at.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "game/foundation/LocalizationText.h"
#include "game/hud/UIElementsController.h"
#include "game/inventory/UIInventorySlot.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/input/Input.h"
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/KeyPrompt.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UISystem.h"
#include "support/LevelLoad.h"
#include "support/LevelSession.h"
#include "support/TestWindow.h"

using namespace qm;

namespace {

struct Size {
    int w, h;
};

class HudScreenshotTest : public ::testing::TestWithParam<Size> {};

TEST_P(HudScreenshotTest, ButtonsAreDrawnInsideTheWindow) {
    const Size size = GetParam();
    if (!Window::Open(size.w, size.h, "HUD test", false)) return test::SkipOrFailWithoutWindow();
    {
        test::LevelSession session;
        ASSERT_TRUE(session.prefsOpen);
        Engine engine;
        Renderer& renderer = test::LevelSession::InstallSystemsForPictures(engine);
        ASSERT_TRUE(test::LoadScene(engine, "SimpleGameLevel"));
        engine.StepFrames(6 * 60);  // the opening curtain has cleared
        UIElementsController* hud = UIElementsController::Instance.Get();
        ASSERT_NE(hud, nullptr);

        std::string name = "hud-" + std::to_string(size.w) + "x" + std::to_string(size.h) + ".png";
        renderer.RequestCapture(name);
        engine.Step();
        const ScreenCapture withHud = renderer.LastCapture();
        ASSERT_EQ(withHud.width, size.w);
        // The same frame without the HUD, to tell the controls from the scene behind them.
        Canvas* canvas = hud->gameObject()->GetComponent<Canvas>();
        ASSERT_NE(canvas, nullptr);
        canvas->SetEnabled(false);
        renderer.RequestCapture();
        engine.Step();
        const ScreenCapture without = renderer.LastCapture();
        canvas->SetEnabled(true);

        for (const Ref<Button>& b : {hud->_jumpButton, hud->_pushPullButton, hud->_throwButton, hud->_sitBtn,
                                     hud->_taskButton, hud->_interactButton}) {
            ASSERT_TRUE(b);
            ASSERT_TRUE(b->gameObject()->ActiveInHierarchy()) << b->name();
            auto* rt = b->gameObject()->GetComponent<RectTransform>();
            ASSERT_NE(rt, nullptr);
            UIRect r = rt->ScreenRect();
            EXPECT_GE(r.x, 0) << b->name();
            EXPECT_GE(r.y, 0) << b->name();
            EXPECT_LE(r.XMax(), size.w) << b->name();
            EXPECT_LE(r.YMax(), size.h) << b->name();
            EXPECT_GT(r.width, 20) << b->name() << " is too small to press";
            // Some of the button's pixels differ from the scene behind it (icons have holes).
            // Pixel rows of a capture run from the top.
            int changed = 0, total = 0;
            for (int y = static_cast<int>(r.y); y < static_cast<int>(r.YMax()); y += 2)
                for (int x = static_cast<int>(r.x); x < static_cast<int>(r.XMax()); x += 2) {
                    uint8_t a[4], z[4];
                    withHud.Pixel(x, size.h - 1 - y, a);
                    without.Pixel(x, size.h - 1 - y, z);
                    ++total;
                    if (std::abs(a[0] - z[0]) + std::abs(a[1] - z[1]) + std::abs(a[2] - z[2]) > 12) ++changed;
                }
            EXPECT_GT(changed * 20, total) << b->name() << " is not drawn";
        }
    }
    Window::Close();
}

INSTANTIATE_TEST_SUITE_P(WindowSizes, HudScreenshotTest, ::testing::Values(Size{1280, 720}, Size{800, 600}),
                         [](const auto& info) {
                             return std::to_string(info.param.w) + "x" + std::to_string(info.param.h);
                         });

// No button of the level's HUD, hidden panels' ones included, is a blank square: each shows a
// picture (its own or a child's) or a label.
TEST(HudButtons, EveryButtonShowsAPictureOrALabel) {
    test::LevelSession session;
    Engine engine;
    ASSERT_TRUE(test::LoadScene(engine, "SimpleGameLevel"));
    engine.StepFrames(2);
    UIElementsController* hud = UIElementsController::Instance.Get();
    ASSERT_NE(hud, nullptr);
    int checked = 0;
    for (Button* b : engine.FindObjectsOfType<Button>(true)) {
        if (!b->node().IsChildOf(&hud->node())) continue;
        if (b->gameObject()->GetComponent<UIInventorySlot>()) continue;  // shown only with an item's picture
        bool shows = false;
        for (Image* im : b->gameObject()->GetComponentsInChildren<Image>(true))
            shows = shows || !im->sprite.empty() || !im->renderTexture.empty();
        for (Text* t : b->gameObject()->GetComponentsInChildren<Text>(true))
            shows = shows || !t->text.empty();
        for (LocalizationText* t : b->gameObject()->GetComponentsInChildren<LocalizationText>(true))
            shows = shows || !t->key.empty();
        EXPECT_TRUE(shows) << b->name() << " is a blank square";
        ++checked;
    }
    EXPECT_GT(checked, 10);
}

// Each button the player presses at the keyboard names its key, as the take and throw buttons
// do: the tutorial's first step is the lock button, and the fence is crossed with a jump.
TEST(HudKeyPrompts, TheJumpAndEveryInteractionButtonNameTheirKey) {
    test::LevelSession session;
    Engine engine;
    test::LevelSession::InstallSystems(engine);
    ASSERT_TRUE(test::LoadScene(engine, "SimpleGameLevel"));
    const std::pair<const char*, const char*> buttons[] = {
        {"Jump", "Space"},       {"DoorInteract", "F"}, {"InteractBtn", "F"},
        {"MyDoorButton", "F"},   {"NoteBtn", "F"},      {"ShopButton", "F"},
        {"SecretQuestBtn", "F"}, {"GlobusBtn", "F"},    {"BinocularsBtn", "F"},
    };
    for (const auto& [name, key] : buttons) {
        SceneObject* button = engine.Find(name, true);
        ASSERT_TRUE(button) << name;
        const auto prompts = button->GetComponentsInChildren<KeyPrompt>(true);
        ASSERT_EQ(prompts.size(), 1u) << name << " names no key";
        button->SetActive(true);
        engine.Step();
        EXPECT_EQ(prompts[0]->gameObject()->GetComponent<Text>()->text, key) << name;
    }
}

}  // namespace
