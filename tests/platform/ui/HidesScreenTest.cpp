#include <functional>

#include "UITestScene.h"

namespace qm::test {
namespace {

class HidesScreenTest : public UIScene {};

struct Panel {
    const char* name;
    std::function<void(SceneObject* panel, Image* image)> change;
    bool hides;
};

// The renderer skips the views under a panel only when nothing of them could show, and the
// interface's own graphics beneath it too (they stay in the draw list, marked covered).
TEST_F(HidesScreenTest, OnlyAWholeOpaquePlainPanelOverTheScreenHidesIt) {
    Widget("Beneath", {0.5f, 0.5f}, {0, 0}, {200, 100});
    const Panel cases[] = {
        {"opaque card over the screen", [](SceneObject*, Image*) {}, true},
        {"a little see-through", [](SceneObject*, Image* i) { i->color.a = 0.99f; }, false},
        {"short of an edge",
         [](SceneObject* p, Image*) {
             p->GetComponent<RectTransform>()->sizeDelta = {1920, 1079};
         },
         false},
        {"a sprite, which may have holes", [](SceneObject*, Image* i) { i->sprite = "UI/Icon"; }, false},
        {"half filled",
         [](SceneObject*, Image* i) {
             i->fillMethod = FillMethod::Horizontal;
             i->fillAmount = 0.5f;
         },
         false},
        {"a camera's picture", [](SceneObject*, Image* i) { i->renderTexture = "Minimap"; }, false},
        {"hidden", [](SceneObject* p, Image*) { p->SetActive(false); }, false},
        {"disabled", [](SceneObject*, Image* i) { i->SetEnabled(false); }, false},
    };
    for (const Panel& c : cases) {
        SCOPED_TRACE(c.name);
        SceneObject* panel = Widget("Card", {0.5f, 0.5f}, {0, 0}, {1920, 1080});
        auto* image = panel->GetComponent<Image>();
        image->color = {0.05f, 0.05f, 0.08f, 1};
        c.change(panel, image);
        EXPECT_EQ(UISystem::Get()->HidesScreen(), c.hides);
        UIDrawList list;
        UISystem::Get()->BuildDrawList(list);
        ASSERT_FALSE(list.Batches().empty());
        EXPECT_EQ(list.CoveredBatches(), c.hides ? 1u : 0u) << "the panel beneath, alone";
        if (c.hides) {
            EXPECT_EQ(list.Batches()[1].count, 6u) << "the card, in a batch of its own";
        }
        engine.DestroyImmediate(panel);
    }
    EXPECT_FALSE(UISystem::Get()->HidesScreen());  // the bare canvas
}

}  // namespace
}  // namespace qm::test
