#pragma once
// Something drawn in a widget's rectangle (image or label). A raycast target
// catches pointers over its rectangle, so nothing below it gets them.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/graphics/UIDrawList.h"

namespace qm {

class RectTransform;

class Graphic : public Component {
public:
    void Reflect(Fields& f) override;

    Color color = Color::White();
    bool raycastTarget = true;
    // Multiplied in by a selectable widget (pressed, greyed out); not scene data.
    Color tint = Color::White();

    Color DrawColor() const {
        return {color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a};
    }
    RectTransform* Rect() const;
    virtual void Populate(UIDrawList& out, const UIRect& rect, float scale) = 0;
    // Paints every pixel of its rectangle with nothing showing through.
    virtual bool Opaque() const { return false; }
};

}  // namespace qm
