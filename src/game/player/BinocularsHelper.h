#pragma once
// Binoculars on a stand: a fixed, zoomed view of a far target.
#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace qm {

class Camera;
class FirstPersonController;

class BinocularsHelper : public Component {
    QM_COMPONENT(BinocularsHelper)
public:
    static constexpr float kZoomFieldOfView = 10;
    static constexpr float kNormalFieldOfView = 60;  // the settings' default; the player's own comes back
    static BinocularsHelper* Instance;

    Ref<Camera> mainCamera;
    Ref<SceneObject> target;
    Ref<SceneObject> joystick;
    Ref<FirstPersonController> fpsController;
    bool isOpen = false;

    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

    void BinocularsOn();
    void BinocularsView();

private:
    Subscription onBinoculars_, click_;
    bool started_ = false;
};

}  // namespace qm
