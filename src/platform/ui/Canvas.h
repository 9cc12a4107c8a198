#pragma once
// Root of a widget tree: covers the screen and scales the reference resolution to it,
// matching width and height by `matchWidthOrHeight` (0 width, 1 height) on a log scale.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/graphics/UIDrawList.h"

namespace qm {

class Canvas : public Component {
    QM_COMPONENT(Canvas)
public:
    void Reflect(Fields& f) override;
    void OnEnable() override;
    void OnDisable() override;

    Vector2 referenceResolution{1920, 1080};
    float matchWidthOrHeight = 0.5f;
    int sortingOrder = 0;  // higher draws on top and is touched first

    float ScaleFactor() const;
    // The enabled canvases of the running engine, in the order their objects were made.
    static std::vector<Canvas*> AllEnabled();
    UIRect ScreenRect() const;
};

}  // namespace qm
