#pragma once
// The inventory strip's scroll arrows: with more than four saved slots, each arrow shows
// while there is more of the strip to scroll to on its side.
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace qm {

class ScrollView;
class SceneObject;

class ScrollViewUIHelper : public Component {
    QM_COMPONENT(ScrollViewUIHelper)
public:
    static constexpr int kSlotsWithoutArrows = 4;
    static constexpr float kEdgeSlack = 30;  // canvas units hidden before an arrow shows

    Ref<SceneObject> LeftArrow;
    Ref<SceneObject> RightArrow;
    Ref<ScrollView> scroll;

    void Reflect(Fields& f) override;
    void Start() override;
    void Update() override;

    // Which arrows show for a saved slot count, the content's x position and how much of
    // it lies beyond the viewport.
    struct Arrows {
        bool left = false;
        bool right = false;
    };
    static Arrows ArrowsFor(int savedSlots, float contentX, float overflow);
};

}  // namespace qm
