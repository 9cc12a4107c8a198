#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "UITestScene.h"
#include "platform/core/Log.h"
#include "platform/core/Node.h"
#include "platform/ui/HorizontalLayout.h"
#include "platform/ui/Text.h"

namespace qm::test {

class LayoutTest : public UIScene {};

struct ScreenCase {
    int w, h;
};

// The HUD's corner buttons and bars must stay on screen, at their corners, at any window size.
TEST_F(LayoutTest, AnchoredWidgetsStayOnScreenAtEverySize) {
    SceneObject* corner = Widget("Corner", {1, 0}, {-40, 40}, {200, 200});
    SceneObject* topBar = Widget("TopBar", {0.5f, 1}, {0, 0}, {0, 100});
    topBar->GetComponent<RectTransform>()->anchorMin = {0, 1};
    topBar->GetComponent<RectTransform>()->anchorMax = {1, 1};
    SceneObject* centre = Widget("Centre", {0.5f, 0.5f}, {0, 0}, {600, 400});
    SceneObject* child = Widget("Child", {0, 1}, {10, -10}, {50, 50}, centre);

    for (ScreenCase sc :
         {ScreenCase{1920, 1080}, {1280, 720}, {800, 600}, {2560, 1080}, {720, 1280}, {3840, 2160}}) {
        SCOPED_TRACE(std::to_string(sc.w) + "x" + std::to_string(sc.h));
        Screen::SetSize(sc.w, sc.h);
        const float s = std::sqrt((sc.w / 1920.0f) * (sc.h / 1080.0f));
        EXPECT_NEAR(canvas->ScaleFactor(), s, 1e-4);
        for (SceneObject* o : {corner, topBar, centre, child}) {
            const UIRect r = o->GetComponent<RectTransform>()->ScreenRect();
            EXPECT_GE(r.x, -0.01f) << o->name;
            EXPECT_GE(r.y, -0.01f) << o->name;
            EXPECT_LE(r.XMax(), sc.w + 0.01f) << o->name;
            EXPECT_LE(r.YMax(), sc.h + 0.01f) << o->name;
            EXPECT_GT(r.width, 0) << o->name;
        }
        const UIRect c = corner->GetComponent<RectTransform>()->ScreenRect();
        EXPECT_NEAR(c.XMax(), sc.w - 40 * s, 0.01);
        EXPECT_NEAR(c.y, 40 * s, 0.01);
        EXPECT_NEAR(c.width, 200 * s, 0.01);
        const UIRect t = topBar->GetComponent<RectTransform>()->ScreenRect();
        EXPECT_NEAR(t.width, sc.w, 0.01);
        EXPECT_NEAR(t.YMax(), sc.h, 0.01);
        const UIRect m = centre->GetComponent<RectTransform>()->ScreenRect();
        EXPECT_NEAR(m.Center().x, sc.w / 2.0f, 0.01);
        const UIRect ch = child->GetComponent<RectTransform>()->ScreenRect();
        EXPECT_NEAR(ch.x, m.x + 10 * s, 0.01);
        EXPECT_NEAR(ch.YMax(), m.YMax() - 10 * s, 0.01);
    }
}

TEST_F(LayoutTest, FillMethodsCoverTheirShare) {
    SceneObject* o = Widget("Ring", {0.5f, 0.5f}, {0, 0}, {200, 100});
    auto* img = o->GetComponent<Image>();
    const UIRect r = o->GetComponent<RectTransform>()->ScreenRect();
    struct Case {
        FillMethod method;
        float amount;
    };
    for (Case c : {Case{FillMethod::None, 0.3f},
                   {FillMethod::Horizontal, 0.5f},
                   {FillMethod::Vertical, 0.25f},
                   {FillMethod::Radial360, 0.25f},
                   {FillMethod::Radial360, 0.75f},
                   {FillMethod::Radial360, 0.0f}}) {
        img->fillMethod = c.method;
        img->fillAmount = c.amount;
        UIDrawList list;
        UISystem::Get()->BuildDrawList(list);
        double area = 0;
        const auto& v = list.Vertices();
        for (size_t i = 0; i + 2 < v.size(); i += 3)
            area += std::fabs((v[i + 1].x - v[i].x) * (v[i + 2].y - v[i].y) -
                              (v[i + 2].x - v[i].x) * (v[i + 1].y - v[i].y)) /
                    2;
        const float expected = c.method == FillMethod::None ? 1.0f : c.amount;
        EXPECT_NEAR(area / (r.width * r.height), expected, 0.01)
            << static_cast<int>(c.method) << " " << c.amount;
    }
    // A quarter ring starts at the top and runs clockwise: it lies in the upper right.
    img->fillAmount = 0.25f;
    UIDrawList list;
    UISystem::Get()->BuildDrawList(list);
    for (const UIVertex& vx : list.Vertices()) {
        EXPECT_GE(vx.x, r.Center().x - 0.01f);
        EXPECT_GE(vx.y, r.Center().y - 0.01f);
    }
}

TEST_F(LayoutTest, TextMeasuresWithoutAWindowAndMissingContentIsReported) {
    SceneObject* o = Widget("Label", {0.5f, 0.5f}, {0, 0}, {400, 100});
    auto* t = o->AddComponent<Text>();
    t->text = "Hello yard";
    ASSERT_NE(Font::Default(), nullptr) << "DejaVu Sans should be installed (fonts-dejavu-core)";
    const Vector2 one = t->PreferredSize();
    EXPECT_GT(one.x, 50);
    t->text = "Hello yard Hello yard Hello yard Hello yard";
    EXPECT_GT(t->PreferredSize().y, one.y * 1.5f) << "long text wraps inside 400 units";

    Log::ClearRecent();
    t->text = "你好";
    UIDrawList list;
    UISystem::Get()->BuildDrawList(list);  // must not crash with or without a CJK font
    if (!Font::Cjk()) {
        EXPECT_TRUE(Log::RecentContains("CJK"));
    }

    Log::ClearRecent();
    o->GetComponent<Image>()->SetSprite("Sprites/NoSuchSprite");
    EXPECT_EQ(o->GetComponent<Image>()->GetSprite(), nullptr);
    EXPECT_TRUE(Log::RecentContains("Sprites/NoSuchSprite"));
    UISystem::Get()->BuildDrawList(list);
    EXPECT_FALSE(list.Vertices().empty()) << "a missing sprite still draws its colour";
}

// An image showing a camera's picture hands the renderer that picture by name, over the
// image's rectangle: the interface needs nothing of the renderer for it.
TEST_F(LayoutTest, ImageOfACameraPictureBecomesANamedBatch) {
    SceneObject* o = Widget("MiniMap", {0, 0}, {0, 0}, {160, 160});
    o->GetComponent<Image>()->renderTexture = "Map";
    UIDrawList list;
    UISystem::Get()->BuildDrawList(list);
    ASSERT_EQ(list.Batches().size(), 1u);
    const UIBatch& b = list.Batches()[0];
    EXPECT_EQ(b.renderTexture, "Map");
    EXPECT_EQ(b.texture, nullptr);
    const UIRect r = o->GetComponent<RectTransform>()->ScreenRect();
    float minX = 1e9f, maxY = -1e9f;
    for (size_t i = b.first; i < b.first + b.count; ++i) {
        minX = std::min(minX, list.Vertices()[i].x);
        maxY = std::max(maxY, list.Vertices()[i].y);
    }
    EXPECT_NEAR(minX, r.x, 0.01f);
    EXPECT_NEAR(maxY, r.YMax(), 0.01f);
}

// A row of slots: hidden ones leave no gap, one moved to the end goes to the end on screen,
// and a row that fits its width grows and shrinks with what it shows.
TEST_F(LayoutTest, HorizontalLayoutLinesUpTheShownChildren) {
    SceneObject* row = Widget("Row", {0, 0}, {100, 50}, {0, 80});
    auto* layout = row->AddComponent<HorizontalLayout>();
    layout->spacing = 10;
    layout->fitWidth = true;
    SceneObject* a = Widget("A", {0.5f, 0.5f}, {0, 0}, {100, 80}, row);
    SceneObject* b = Widget("B", {0.5f, 0.5f}, {0, 0}, {50, 80}, row);
    SceneObject* c = Widget("C", {0, 0.5f}, {0, 0}, {100, 80}, row);
    auto left = [](SceneObject* o) { return o->GetComponent<RectTransform>()->ScreenRect().x; };
    engine.Step();
    const float x0 = left(row);
    EXPECT_NEAR(left(a) - x0, 0, 0.01);
    EXPECT_NEAR(left(b) - x0, 110, 0.01);
    EXPECT_NEAR(left(c) - x0, 170, 0.01);
    EXPECT_NEAR(row->GetComponent<RectTransform>()->sizeDelta.x, 270, 0.01);
    b->SetActive(false);
    engine.Step();
    EXPECT_NEAR(left(c) - x0, 110, 0.01) << "the hidden one leaves no gap";
    EXPECT_NEAR(row->GetComponent<RectTransform>()->sizeDelta.x, 210, 0.01);
    a->node.SetParent(nullptr);
    a->node.SetParent(&row->node);
    b->SetActive(true);
    engine.Step();
    EXPECT_NEAR(left(b) - x0, 0, 0.01);
    EXPECT_NEAR(left(c) - x0, 60, 0.01);
    EXPECT_NEAR(left(a) - x0, 170, 0.01) << "moved to the end, drawn at the end";
}

}  // namespace qm::test
