/*
 * Decides on each update which scroll arrows show. Update gathers the slot count and the strip's
 * geometry, ArrowsFor decides from those numbers alone, and Show applies the answer to the scene.
 */
#include "game/inventory/ScrollViewUIHelper.h"

#include <algorithm>

#include "game/inventory/Inventory.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Fields.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollView.h"

namespace qm {

REGISTER_COMPONENT(ScrollViewUIHelper);

namespace {

void Show(const Ref<SceneObject>& arrow, bool shown) {
    // An arrow that is not set is skipped, and SetActive is called only on a change, since this
    // runs on each update.
    if (!arrow || arrow->ActiveSelf() == shown) return;
    arrow->SetActive(shown);
}

}  // namespace

void ScrollViewUIHelper::Reflect(Fields& f) {
    f("LeftArrow", LeftArrow);
    f("RightArrow", RightArrow);
}

void ScrollViewUIHelper::Start() {
    scroll = gameObject()->GetComponent<ScrollView>();
}

ScrollViewUIHelper::Arrows ScrollViewUIHelper::ArrowsFor(int savedSlots, float contentX, float overflow) {
    if (savedSlots <= kSlotsWithoutArrows) return {};
    // Content moves to negative x as it scrolls. With an overflow of 200, x = -50 shows both
    // arrows (150 left on the right); x = -180 leaves 20, within the slack, and hides the right
    // one.
    return {contentX<-kEdgeSlack, overflow + contentX> kEdgeSlack};
}

void ScrollViewUIHelper::Update() {
    int saved = Inventory::Instance ? static_cast<int>(Inventory::Instance->_gameSlotsData._slots.size()) : 0;
    float x = 0, overflow = 0;
    auto* viewport = gameObject()->GetComponent<RectTransform>();
    // If a part is missing, both numbers stay 0 and no arrow shows.
    if (scroll && scroll->content && viewport) {
        x = scroll->content->anchoredPosition.x;
        overflow = std::max(0.0f, scroll->content->Size().x - viewport->Size().x);
    }
    const Arrows a = ArrowsFor(saved, x, overflow);
    Show(LeftArrow, a.left);
    Show(RightArrow, a.right);
}

}  // namespace qm
