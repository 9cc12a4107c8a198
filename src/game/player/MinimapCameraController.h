#pragma once
// The minimap: a camera above the player looking straight down, turning with him,
// with only the house floor he is on shown.
#include <vector>

#include "platform/core/Component.h"

namespace qm {

class MinimapCameraController : public Component {
    QM_COMPONENT(MinimapCameraController)
public:
    static MinimapCameraController* Instance;

    Ref<Node> miniMapCam;
    float yPosition = 30;
    float startYPosValue = 0;
    std::vector<Ref<SceneObject>> _houseFloors;

    void Reflect(Fields& f) override;
    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

    void ActivateMini(int index, bool status);
};

// Keeps the speed of the rigid body on the same object.
class VelocityMeter : public Component {
    QM_COMPONENT(VelocityMeter)
public:
    float _velocity = 0;
    void Update() override;
};

}  // namespace qm
