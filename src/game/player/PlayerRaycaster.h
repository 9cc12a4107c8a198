#pragma once
// The look ray: each frame, what lies straight ahead of the camera within reach is
// classified and recorded, and one of the look events is raised.
#include <initializer_list>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/physics/RaycastHit.h"

namespace qm {

struct LookRay {
    Vector3 origin;
    Vector3 direction;
};

class PlayerRaycaster : public Component {
    QM_COMPONENT(PlayerRaycaster)
public:
    float rayLength = 2.5f;
    int _layerMask = ~0;
    Ref<Node> _transform;
    RaycastHit _hit;
    LookRay _ray;

    static Event OnTarget, OffTarget, OnBinoculars, OnMyHomeDoor, OnSeller, OnApple, OnSecretQuest, OnGlobus;
    static Ref<SceneObject> _findedItem;
    static Ref<Component> _findedNote;

    void Reflect(Fields& f) override;
    void Awake() override;
    void Update() override;

    // Runs one cast and its classification (also what Update does each frame).
    void Cast();

private:
    void Classify(SceneObject& hitObject);
    Ref<SceneObject> reported_;  // the target last put on the trace
    bool reportedSomething_ = false;
};

// True when the object carries a component registered under this type name (or one
// that says it is of that kind), so rows can name kinds that other subsystems add.
bool HasComponentKind(const SceneObject& o, std::string_view typeName);
bool HasAnyComponentKind(const SceneObject& o, std::initializer_list<std::string_view> typeNames);

}  // namespace qm
