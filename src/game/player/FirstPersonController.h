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
    float m_WalkSpeed = 2.0f;
    float m_RunSpeed = 4.0f;
    float m_CrouchWalkSpeed = 1.0f;
    float m_CrouchRunSpeed = 2.0f;
    float m_JumpSpeed = 4.5f;
    float m_StickToGroundForce = 10.0f;
    float m_GravityMultiplier = 2.0f;
    float m_RunstepLenghten = 0.7f;
    float m_StepInterval = 3.0f;
    std::vector<std::string> m_FootstepSounds;
    std::string m_JumpSound;
    std::string m_LandSound;
    float m_HeadBobAmount = 0.05f;  // head-bob height over a step cycle
    float m_JumpBobAmount = 0.1f;   // dip after landing
    float m_JumpBobDuration = 0.2f;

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

    // The main tutorial sets this while its hearing hint may show.
    static bool timeForHearingHint;
    static Event StartRun;
    static Event StopRun;

    void Reflect(Fields& f) override;
    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnCharacterHit(ControllerColliderHit& hit) override;

    bool M_IsWalking() const { return m_IsWalking; }
    void M_IsWalking(bool walking);
    bool IsJumping() const { return m_Jumping; }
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
    bool m_IsWalking = true;
    bool jump_ = false;
    bool jumpPressed_ = false;
    bool m_Jumping = false;
    bool previouslyGrounded_ = true;
    bool capsuleResting_ = false;  // the capsule was off and has not moved since
    float stepCycle_ = 0;
    float nextStep_ = 0;
    float jumpBobTimer_ = 0;
    float headBobPhase_ = 0;
    int lastFlags_ = 0;
};

}  // namespace qm
