#pragma once
// Lets the keyboard reach the widgets under `root`: the arrow keys move a highlight over the
// shown, usable buttons, toggles, sliders and drop-downs in reading order (Up and Down; on
// a slider or a drop-down, Left and Right change its value instead); Return presses the
// highlighted one. Idle while `root` is hidden or a key is being bound.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace qm {

class Selectable;

class KeyboardFocus : public Component {
    QM_COMPONENT(KeyboardFocus)
public:
    Ref<SceneObject> root;
    Color highlight{1, 0.92f, 0.55f, 1};  // the highlighted widget's tint

    void Reflect(Fields& f) override;
    void Update() override;
    void OnDisable() override;

    Selectable* Focused() const { return focused_.Get(); }
    void Move(int step);  // to the next (1) or previous (-1) widget in reading order
    void Press();

private:
    void Focus(Selectable* s);
    Ref<Selectable> focused_;
    Color saved_ = Color::White();
};

}  // namespace qm
