#pragma once
// On the shop's scrolled strip: tells the shop while the player holds it (dragging), so
// the snapping waits until the strip is let go.
#include "platform/core/Component.h"
#include "platform/ui/PointerHandler.h"

namespace qm {

class ShopStrip : public Component, public PointerHandler {
    QM_COMPONENT(ShopStrip)
public:
    void OnPointerDown(const PointerEventData& e) override;
    void OnPointerUp(const PointerEventData& e) override;
};

}  // namespace qm
