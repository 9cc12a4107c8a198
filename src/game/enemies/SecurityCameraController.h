#pragma once
// A security camera watching its volume: from chapter 2 on, a player inside turns the lamp
// yellow, and after 3 s red, with an alarm loop, one vibration and a loud noise for the
// neighbour at the player every frame until he leaves.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"

namespace qm {

class AudioSource;
class MeshRenderer;
class SceneObject;

enum class CameraLamp { Green, Yellow, Red };

class SecurityCameraController : public Component {
    QM_COMPONENT(SecurityCameraController)
public:
    Ref<SceneObject> signalLamp;  // the child "SignalLamp", found at start
    Ref<MeshRenderer> _renderer;
    Color greenMat{0.1f, 0.8f, 0.2f, 1};  // the lamp's colour at start when it has one
    Color yellowMat{1, 0.85f, 0.1f, 1};
    Color redMat{1, 0.05f, 0.05f, 1};
    std::string clipYellow, clipRed;
    Ref<AudioSource> audioSource;
    bool onTarget = false;
    float startTime = 0;
    float alarmDelay = 3;

    void Reflect(Fields& f) override;
    void Start() override;
    void Update() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

    CameraLamp Lamp() const { return lamp_; }

private:
    void SetLamp(CameraLamp lamp);
    void AlarmNoise();
    void SwitchToDefault();
    Routine Yellow();
    Routine Red();

    RoutineHandle yellow_, red_;
    CameraLamp lamp_ = CameraLamp::Green;
    float lampSince_ = 0;  // when the lamp took its state, for its blink
    Color LampColour() const;
    void ShowLamp();
};

}  // namespace qm
