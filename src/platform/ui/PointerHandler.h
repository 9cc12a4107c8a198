#pragma once
// Widgets that answer pointers implement this beside Component. The UI system sends
// each pointer's events to the nearest object, from the touched graphic upwards,
// that carries an enabled handler.
#include "platform/core/Math.h"

namespace qm {

struct PointerEventData {
    int pointerId = 0;
    Vector2 position;       // screen pixels, origin bottom left
    Vector2 delta;          // since the last frame
    Vector2 pressPosition;  // where it went down
};

class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    virtual void OnPointerDown(const PointerEventData&) {}
    virtual void OnPointerUp(const PointerEventData&) {}
    virtual void OnPointerClick(const PointerEventData&) {}
    virtual void OnPointerEnter(const PointerEventData&) {}
    virtual void OnPointerExit(const PointerEventData&) {}
    virtual void OnDrag(const PointerEventData&) {}
};

}  // namespace qm
