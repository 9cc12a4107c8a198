#pragma once
// The tutorial's 3D arrow: floats before the player's eyes and turns, every physics step, to
// look at its target. Shown, aimed and hidden by the tutorials and the rewarded hints; each
// change is reported as `tutorial_arrow`.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace qm {

class Node;
class SceneObject;

class TutorialArrow : public Component {
    QM_COMPONENT(TutorialArrow)
public:
    Ref<SceneObject> target;

    void Reflect(Fields& f) override;
    void FixedUpdate() override;
    // Again after the camera turned this frame, so the arrow stays on its target between steps.
    void LateUpdate() override;

    // Shows the arrow if hidden and sets its target; a null target only shows it.
    void Aim(SceneObject* newTarget);
    void Hide();
    bool Shown() const;

    // Turns `arrow` so that its +z looks at `point` (nothing when they coincide).
    static void LookAt(Node& arrow, Vector3 point);

private:
    void Report() const;
};

}  // namespace qm
