#pragma once
// Lines up the shown children of its widget from the left edge, in sibling order, `spacing`
// apart, every frame: a hidden child leaves no gap, and moving a child to the end moves it
// on screen. With `fitWidth` the widget's own width follows the row (a scroll view's content).
#include "platform/core/Component.h"

namespace qm {

class HorizontalLayout : public Component {
    QM_COMPONENT(HorizontalLayout)
public:
    float spacing = 0;  // canvas units between neighbours
    bool fitWidth = false;

    void Reflect(Fields& f) override;
    void Start() override;
    void LateUpdate() override;

    // Places the children now (the layout also runs after every frame's updates).
    void Arrange();
};

}  // namespace qm
