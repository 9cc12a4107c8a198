#pragma once
// The walker that carries the player's body: capsule movement with gravity and
// stepping, look rotation from the look axes, footsteps, jump and landing, and the
// step and landing noise.
#include <string>
#include <vector>

#include "game/foundation/Noise.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"

namespace qm {

class AudioSource;
class CharacterController;
class PlayerController;

class FirstPersonController : public Component {
    QM_COMPONENT(FirstPersonController)
public:
    // Scene values.
    float walkSpeed = 2.0f;
    float runSpeed = 4.0f;
    float crouchWalkSpeed = 1.0f;
    float crouchRunSpeed = 2.0f;
    float jumpSpeed = 4.5f;
    float stickToGroundForce = 10.0f;
    float gravityMultiplier = 2.0f;
    float runStepLengthen = 0.7f;
    float stepInterval = 3.0f;
    std::vector<std::string> footstepSounds;
    std::string jumpSound;
    std::string landSound;
    float headBobAmount = 0.05f;  // head-bob height over a step cycle
    float jumpBobAmount = 0.1f;   // dip after landing
    float jumpBobDuration = 0.2f;

    // Look.
    float XSensitivity = 2.0f;
    float YSensitivity = 2.0f;
    bool clampVerticalRotation = true;
    float MinimumX = -80.0f;
    float MaximumX = 80.0f;
    bool smooth = false;
    float smoothTime = 5.0f;
    bool CanRotate = true;
    bool controlDisabled = false;

    static Event StartRun;
    static Event StopRun;

    void Reflect(Fields& f) override;
    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnCharacterHit(ControllerColliderHit& hit) override;

    bool M_IsWalking() const { return walking_; }
    void M_IsWalking(bool walking);
    bool IsJumping() const { return jumping_; }
    Node* CameraNode() const;
    // Restarts the look targets from the current rotations (after something else turned the view).
    void ResetLookTargets();
    // Turns the view onto a point: the body takes its bearing and the camera only its elevation,
    // so "forward" keeps walking where he looks.
    void TurnToward(Vector3 point);
    // A press of "Jump" from code (the HUD's jump call); the jump lock still applies.
    void PressJump() { jumpPressed_ = true; }

private:
    void LookRotation();
    void ProgressStepCycle(float speed);
    void PlayFootStepAudio();
    // A noise at the feet: the HUD's meter, the enemies' hearing and the event trace.
    void MakeNoise(int level, NoiseSource source);
    void UpdateCameraPosition(float speed);
    void PlaySound(const std::string& clip);
    Quaternion ClampRotationAroundXAxis(Quaternion q) const;
    void SettleOnTheGround();

    CharacterController* capsule_ = nullptr;
    AudioSource* audio_ = nullptr;
    Node* camera_ = nullptr;
    Quaternion characterTargetRot_;
    Quaternion cameraTargetRot_;
    Vector3 originalCameraPosition_;
    Vector3 moveDir_;
    Vector2 input_;
    bool walking_ = true;
    bool jump_ = false;
    bool jumpPressed_ = false;
    bool jumping_ = false;
    bool previouslyGrounded_ = true;
    bool capsuleResting_ = false;  // the capsule was off and has not moved since
    float stepCycle_ = 0;
    float nextStep_ = 0;
    float jumpBobTimer_ = 0;
    float headBobPhase_ = 0;
    int lastFlags_ = 0;
};

}  // namespace qm
