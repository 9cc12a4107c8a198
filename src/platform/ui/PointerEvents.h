#pragma once
// Pointer down, up, click, enter, exit and drag of a widget, as events game code subscribes to
// (the throw button's press and release, a full-screen tap panel).
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/ui/PointerHandler.h"

namespace qm {

class PointerEvents : public Component, public PointerHandler {
    QM_COMPONENT(PointerEvents)
public:
    Event onPointerDown, onPointerUp, onPointerClick, onPointerEnter, onPointerExit, onDrag;
    // The event being raised (or the last one).
    const PointerEventData& Last() const { return last_; }

    void OnPointerDown(const PointerEventData& e) override;
    void OnPointerUp(const PointerEventData& e) override;
    void OnPointerClick(const PointerEventData& e) override;
    void OnPointerEnter(const PointerEventData& e) override;
    void OnPointerExit(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;

private:
    PointerEventData last_;
};

}  // namespace qm
