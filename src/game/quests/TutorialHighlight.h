#pragma once
// Highlighting an object for the tutorials and the rewarded hints: its materials'
// "_OutlineWidth" to 1 (the renderer draws a blinking outline round it) and its animators'
// "Blinked" flag on; un-highlighting sets 0 and off. Reported as `highlight`.
namespace qm {

class SceneObject;

struct TutorialHighlight {
    static void Set(SceneObject* object, bool on);
    // Whether the object's first material carries the outline.
    static bool IsOn(const SceneObject* object);
};

}  // namespace qm
