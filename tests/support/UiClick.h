#pragma once
// Presses an on-screen control the way a finger does: down and up over its middle, one
// frame each, so a control that is hidden or covered is not reached.
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/input/Input.h"
#include "platform/ui/RectTransform.h"

namespace qm::test {

inline bool Click(Engine& engine, SceneObject* o, int finger = 3) {
    if (!o || !o->ActiveInHierarchy()) return false;
    auto* rt = o->GetComponent<RectTransform>();
    if (!rt) return false;
    const UIRect r = rt->ScreenRect();
    const Vector2 at{r.x + r.width / 2, r.y + r.height / 2};
    Input::SetPointerState(finger, at, true);
    engine.Step();
    Input::SetPointerState(finger, at, false);
    engine.Step();
    return true;
}

// Holds a finger on the control for `frames` frames, then lifts it.
inline bool Hold(Engine& engine, SceneObject* o, int frames, int finger = 3) {
    if (!o || !o->ActiveInHierarchy()) return false;
    auto* rt = o->GetComponent<RectTransform>();
    if (!rt) return false;
    const UIRect r = rt->ScreenRect();
    const Vector2 at{r.x + r.width / 2, r.y + r.height / 2};
    Input::SetPointerState(finger, at, true);
    engine.StepFrames(frames);
    Input::SetPointerState(finger, at, false);
    engine.Step();
    return true;
}

}  // namespace qm::test
