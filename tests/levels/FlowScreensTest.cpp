// The screens around the levels in a real window, in English and in Chinese (the settings'
// pages in French), at a wide and a small window: every label shown lies inside the window and its text fits
// its box. Writes the pictures beside the test binary (screen-<name>-<lang>-<w>x<h>.png) for a person to look
// at.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <utility>

#include "game/flow/RebornPopup.h"
#include "game/flow/SettingsController.h"
#include "game/flow/SettingsPages.h"
#include "game/foundation/ConstNames.h"
#include "game/foundation/SceneController.h"
#include "game/services/AdsManagerNew.h"
#include "game/shop/SuperShop.h"
#include "platform/core/Engine.h"
#include "platform/core/Node.h"
#include "platform/core/Time.h"
#include "platform/graphics/Screen.h"
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Text.h"
#include "support/LevelLoad.h"
#include "support/LevelSession.h"
#include "support/TestWindow.h"

using namespace qm;

namespace {

struct Shot {
    const char* name;
    const char* scene;
    std::function<void(Engine&)> arrange;  // after the scene has started
};

struct Param {
    int w, h;
    int language;  // 0 English, 8 Chinese
};

class FlowScreens : public ::testing::TestWithParam<Param> {};

void CheckLabels(Engine& engine, const Param& p, const std::string& shot) {
    for (Text* t : engine.FindObjectsOfType<Text>()) {
        if (t->text.empty() || t->color.a < 0.05f) continue;
        RectTransform* rt = t->Rect();
        if (!rt) continue;
        // Labels inside a clipping strip (the shop's pages) may lie outside until scrolled to.
        if (rt->gameObject()->GetComponentInParent<ScrollView>()) continue;
        const UIRect r = rt->ScreenRect();
        const std::string what = shot + ": '" + t->text + "' (" + t->name() + ")";
        EXPECT_GE(r.x, -0.5f) << what;
        EXPECT_GE(r.y, -0.5f) << what;
        EXPECT_LE(r.XMax(), p.w + 0.5f) << what;
        EXPECT_LE(r.YMax(), p.h + 0.5f) << what;
        const Vector2 need = t->PreferredSize();
        const Vector2 box = rt->Size();
        EXPECT_LE(need.y, box.y + 1) << what << " needs " << need.y << " of " << box.y << " units of height";
        EXPECT_GE(t->fontSize * rt->ScaleFactor(), 11) << what << " is too small to read";
    }
}

TEST_P(FlowScreens, EveryTextIsInsideTheWindowAndFitsItsBox) {
    const Param p = GetParam();
    if (!Window::Open(p.w, p.h, "flow screens", false)) return test::SkipOrFailWithoutWindow();
    const std::string lang = p.language == 8 ? "zh" : "en";
    const Shot shots[] = {
        {"policy", "Policy", [](Engine&) {}},
        {"menu", "MainMenu", [](Engine&) {}},
        {"settings", "MainMenu",
         [](Engine& e) {
             if (auto* s = e.FindObjectOfType<SettingsController>()) s->ShowSettingsPanel();
         }},
        {"shop", "MainMenu",
         [](Engine& e) {
             if (auto* s = SuperShop::Find()) s->OpenShop(true);
             e.StepFrames(30);
         }},
        {"loading", "LoadScene", [](Engine& e) { e.StepFrames(90); }},
        {"level", "SimpleGameLevel", [](Engine&) {}},
        {"pause", "SimpleGameLevel",
         [](Engine& e) {
             if (auto* s = e.FindObjectOfType<SettingsController>()) s->ShowSettingsPanel();
         }},
        {"revival", "SimpleGameLevel",
         [](Engine& e) {
             if (auto* r = RebornPopup::Find()) r->ShowPopup();
             e.StepFrames(200);
         }},
        {"advert", "SimpleGameLevel",
         [](Engine& e) {
             e.StepFrames(40);
             if (auto* a = AdsManagerNew::Instance.Get()) a->ShowInterstitial();
             e.StepFrames(200);
         }},
    };
    for (const Shot& shot : shots) {
        test::LevelSession session;
        ASSERT_TRUE(session.prefsOpen);
        DataFolder::SetPath(session.dir.Path());
        PlayerPrefs::SetInt(ConstNames::ACCEPT_POLICY, std::string(shot.scene) == "Policy" ? 0 : 2);
        PlayerPrefs::SetInt(ConstNames::FIRST_LAUNCH, 1);
        PlayerPrefs::SetInt(ConstNames::LANGUAGE, p.language);
        PlayerPrefs::SetInt(ConstNames::GOLDEN_APPLES, 120);
        SceneController::fromGame = true;
        SceneController::loadedLevelName = ConstNames::LEVEL_1;
        Time::timeScale = 1;
        {
            Engine engine;
            test::LevelSession::InstallSystemsForPictures(engine);
            ASSERT_TRUE(test::LoadScene(engine, shot.scene));
            // A level opens behind its curtain, which clears in a few seconds.
            engine.StepFrames(std::string(shot.scene) == ConstNames::LEVEL_1 ? 6 * 60 : 3);
            shot.arrange(engine);
            engine.StepFrames(2);
            const std::string name = std::string("screen-") + shot.name + "-" + lang + "-" +
                                     std::to_string(p.w) + "x" + std::to_string(p.h) + ".png";
            Renderer::Get()->RequestCapture(name);
            engine.Step();
            CheckLabels(engine, p, name);
        }
        Time::timeScale = 1;
    }
    Window::Close();
}

INSTANTIATE_TEST_SUITE_P(SizesAndLanguages, FlowScreens,
                         ::testing::Values(Param{1280, 720, 0}, Param{800, 600, 0}, Param{1280, 720, 8},
                                           Param{800, 600, 8}),
                         [](const auto& info) {
                             return std::string(info.param.language == 8 ? "Chinese" : "English") +
                                    std::to_string(info.param.w) + "x" + std::to_string(info.param.h);
                         });

// The settings panel's four pages in the menu, in English and in French (the longest of
// the languages): every text inside the window and fitting its box.
class SettingsPagesScreens : public ::testing::TestWithParam<Param> {};

TEST_P(SettingsPagesScreens, EveryPageFitsItsTexts) {
    const Param p = GetParam();
    if (!Window::Open(p.w, p.h, "settings pages", false)) return test::SkipOrFailWithoutWindow();
    const std::string lang = p.language == 6 ? "fr" : "en";
    {
        test::LevelSession session;
        ASSERT_TRUE(session.prefsOpen);
        PlayerPrefs::SetInt(ConstNames::ACCEPT_POLICY, 2);
        PlayerPrefs::SetInt(ConstNames::FIRST_LAUNCH, 1);
        PlayerPrefs::SetInt(ConstNames::LANGUAGE, p.language);
        SceneController::fromGame = true;
        Time::timeScale = 1;
        Engine engine;
        test::LevelSession::InstallSystemsForPictures(engine);
        ASSERT_TRUE(test::LoadScene(engine, "MainMenu"));
        engine.StepFrames(3);
        auto* settings = engine.FindObjectOfType<SettingsController>();
        auto* pages = engine.FindObjectOfType<SettingsPages>(true);
        ASSERT_TRUE(settings && pages);
        settings->ShowSettingsPanel();
        for (size_t i = 0; i < pages->pages.size(); ++i) {
            pages->Show(static_cast<int>(i));
            engine.StepFrames(2);
            const std::string name = "settings-" + pages->pages[i]->name + "-" + lang + "-" +
                                     std::to_string(p.w) + "x" + std::to_string(p.h) + ".png";
            Renderer::Get()->RequestCapture(name);
            engine.Step();
            CheckLabels(engine, p, name);
            // A key's name is one word: it cannot wrap, so it must fit across too.
            for (Text* t : engine.FindObjectsOfType<Text>()) {
                if (t->text.empty() || !t->Rect()) continue;
                EXPECT_LE(t->PreferredSize().x, t->Rect()->Size().x + 1)
                    << name << ": '" << t->text << "' (" << t->name() << ") is wider than its box";
            }
        }
    }
    Time::timeScale = 1;
    Window::Close();
}

INSTANTIATE_TEST_SUITE_P(SizesAndLanguages, SettingsPagesScreens,
                         ::testing::Values(Param{1280, 720, 0}, Param{800, 600, 0}, Param{1280, 720, 6},
                                           Param{800, 600, 6}),
                         [](const auto& info) {
                             return std::string(info.param.language == 6 ? "French" : "English") +
                                    std::to_string(info.param.w) + "x" + std::to_string(info.param.h);
                         });

// The shop as a player leafs through it: at every page the strip shows whole cards, each
// item card its item's picture, and every text fits its box (English and French, the
// longest of the shop's languages).
class ShopCards : public ::testing::TestWithParam<Param> {};

TEST_P(ShopCards, EachPageShowsWholeCardsWithTheirPicturesAndTextsThatFit) {
    const Param p = GetParam();
    if (!Window::Open(p.w, p.h, "shop cards", false)) return test::SkipOrFailWithoutWindow();
    {
        test::LevelSession session;
        DataFolder::SetPath(session.dir.Path());
        PlayerPrefs::SetInt(ConstNames::ACCEPT_POLICY, 2);
        PlayerPrefs::SetInt(ConstNames::FIRST_LAUNCH, 1);
        PlayerPrefs::SetInt(ConstNames::LANGUAGE, p.language);
        Time::timeScale = 1;
        Engine engine;
        Renderer& renderer = test::LevelSession::InstallSystemsForPictures(engine);
        ASSERT_TRUE(test::LoadScene(engine, "MainMenu"));
        engine.StepFrames(3);
        SuperShop* shop = SuperShop::Find();
        ASSERT_NE(shop, nullptr);
        shop->OpenShop(true);
        engine.StepFrames(30);
        ASSERT_TRUE(shop->scrollRect && shop->contentRect);
        const UIRect view = shop->scrollRect->gameObject()->GetComponent<RectTransform>()->ScreenRect();
        const std::string lang = p.language == 6 ? "fr" : "en";
        for (int page = 0; page < static_cast<int>(shop->pansPos.size()); ++page) {
            shop->SetPageTo(page);
            engine.StepFrames(60);
            renderer.RequestCapture(page == 2 ? "screen-shop-cards-" + lang + "-" + std::to_string(p.w) +
                                                    "x" + std::to_string(p.h) + ".png"
                                              : std::string());
            engine.Step();
            const ScreenCapture shot = renderer.LastCapture();
            for (Node* n : shop->contentRect->node().Children()) {
                SceneObject& card = n->Owner();
                const UIRect r = card.GetComponent<RectTransform>()->ScreenRect();
                if (r.XMax() <= view.x + 1 || r.x >= view.XMax() - 1) continue;  // out of view
                const std::string what = "page " + std::to_string(page) + ", " + card.name;
                EXPECT_GE(r.x, view.x - 1) << what << " is cut at the left";
                EXPECT_LE(r.XMax(), view.XMax() + 1) << what << " is cut at the right";
                for (Text* t : card.GetComponentsInChildren<Text>()) {
                    if (t->text.empty()) continue;
                    const Vector2 need = t->PreferredSize(), box = t->Rect()->Size();
                    EXPECT_LE(need.y, box.y + 1) << what << ": '" << t->text << "' is too tall for its box";
                }
                if (card.name.rfind("Item", 0) != 0) continue;
                SceneObject* picture =
                    card.node.Find("Picture") ? &card.node.Find("Picture")->Owner() : nullptr;
                ASSERT_NE(picture, nullptr) << what << " has no picture";
                ASSERT_NE(picture->GetComponent<Image>()->GetSprite(), nullptr) << what;
                // The picture's pixels are not the card's plain colour.
                const UIRect pr = picture->GetComponent<RectTransform>()->ScreenRect();
                uint8_t bg[4];
                shot.Pixel(static_cast<int>(r.x + 4), p.h - 1 - static_cast<int>(r.y + r.height / 2), bg);
                int differ = 0, total = 0;
                for (int y = static_cast<int>(pr.y); y < static_cast<int>(pr.YMax()); y += 3)
                    for (int x = static_cast<int>(pr.x); x < static_cast<int>(pr.XMax()); x += 3) {
                        uint8_t px[4];
                        shot.Pixel(x, p.h - 1 - y, px);
                        ++total;
                        if (std::abs(px[0] - bg[0]) + std::abs(px[1] - bg[1]) + std::abs(px[2] - bg[2]) > 40)
                            ++differ;
                    }
                EXPECT_GT(differ * 10, total) << what << ": its picture is not drawn";
            }
        }
    }
    Window::Close();
}

INSTANTIATE_TEST_SUITE_P(SizesAndLanguages, ShopCards,
                         ::testing::Values(Param{1280, 720, 0}, Param{800, 600, 0}, Param{1280, 720, 6},
                                           Param{800, 600, 6}),
                         [](const auto& info) {
                             return std::string(info.param.language == 6 ? "French" : "English") +
                                    std::to_string(info.param.w) + "x" + std::to_string(info.param.h);
                         });

// The menu's house is one picture (not boxes standing for walls and a roof), clear of the
// title and of every button, at a wide and a 4:3 screen.
TEST(MenuPicture, TheHouseIsOnePictureClearOfTheTitleAndTheButtons) {
    for (const auto& [w, h] : {std::pair{1280, 720}, std::pair{800, 600}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        test::LevelSession session;
        PlayerPrefs::SetInt(ConstNames::ACCEPT_POLICY, 2);
        Engine engine;
        test::LevelSession::InstallSystems(engine);
        Screen::SetSize(w, h);
        ASSERT_TRUE(test::LoadScene(engine, "MainMenu"));
        engine.StepFrames(2);
        SceneObject* house = engine.Find("House");
        ASSERT_NE(house, nullptr);
        EXPECT_FALSE(house->GetComponent<Image>()->sprite.empty()) << "the house is a plain box";
        EXPECT_TRUE(house->node.Children().empty()) << "the house is made of boxes";
        const UIRect r = house->GetComponent<RectTransform>()->ScreenRect();
        for (const char* other :
             {"Title", "PlayButton", "NewGameButton", "ContinueButton", "ShopButton", "QuitButton"}) {
            SceneObject* o = engine.Find(other);
            ASSERT_NE(o, nullptr) << other;
            const UIRect b = o->GetComponent<RectTransform>()->ScreenRect();
            EXPECT_FALSE(r.x < b.XMax() && b.x < r.XMax() && r.y < b.YMax() && b.y < r.YMax())
                << "the house overlaps " << other;
        }
    }
}

}  // namespace
