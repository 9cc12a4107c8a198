#include "game/player/FirstPersonController.h"

#include <cmath>

#include "game/foundation/Noise.h"
#include "game/foundation/SettingsMy.h"
#include "game/foundation/TutorialCalls.h"
#include "game/player/PlayerController.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Fields.h"
#include "platform/core/LevelContext.h"
#include "platform/core/Random.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/ControllerColliderHit.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/storage/PlayerPrefs.h"

namespace qm {

REGISTER_COMPONENT(FirstPersonController);

Event FirstPersonController::StartRun;
Event FirstPersonController::StopRun;

void FirstPersonController::Reflect(Fields& f) {
    f("walkSpeed", walkSpeed);
    f("runSpeed", runSpeed);
    f("crouchWalkSpeed", crouchWalkSpeed);
    f("crouchRunSpeed", crouchRunSpeed);
    f("jumpSpeed", jumpSpeed);
    f("stickToGroundForce", stickToGroundForce);
    f("gravityMultiplier", gravityMultiplier);
    f("runStepLengthen", runStepLengthen);
    f("stepInterval", stepInterval);
    f("footstepSounds", footstepSounds);
    f("jumpSound", jumpSound);
    f("landSound", landSound);
    f("headBobAmount", headBobAmount);
    f("jumpBobAmount", jumpBobAmount);
    f("jumpBobDuration", jumpBobDuration);
    f("XSensitivity", XSensitivity);
    f("YSensitivity", YSensitivity);
    f("clampVerticalRotation", clampVerticalRotation);
    f("MinimumX", MinimumX);
    f("MaximumX", MaximumX);
    f("smooth", smooth);
    f("smoothTime", smoothTime);
}

void FirstPersonController::Awake() {
    CanRotate = true;
    capsule_ = gameObject()->GetComponent<CharacterController>();
    audio_ = gameObject()->GetComponent<AudioSource>();
    if (Node* cam = node().Find("FirstPersonCharacter")) camera_ = cam;
    characterTargetRot_ = node().LocalRotation();
    if (camera_) {
        cameraTargetRot_ = camera_->LocalRotation();
        originalCameraPosition_ = camera_->LocalPosition();
    }
}

void FirstPersonController::Start() {
    stepCycle_ = 0;
    nextStep_ = stepCycle_ / 2;
    jumping_ = false;
    if (capsule_) SettleOnTheGround();
    previouslyGrounded_ = capsule_ && capsule_->IsGrounded();
}

// A body placed a hair above the floor is set onto it: settling in the first frames is no landing
// to be heard. One placed higher falls and lands as usual.
void FirstPersonController::SettleOnTheGround() {
    const Vector3 centre = node().Position() + capsule_->center;
    const float reach = capsule_->height * 0.5f + capsule_->stepOffset;
    if (Physics::Raycast(centre, Vector3(0, -1, 0), reach))
        capsule_->Move(Vector3(0, -capsule_->stepOffset, 0));
}

Node* FirstPersonController::CameraNode() const {
    return camera_;
}

void FirstPersonController::ResetLookTargets() {
    characterTargetRot_ = node().LocalRotation();
    if (camera_) cameraTargetRot_ = camera_->LocalRotation();
}

void FirstPersonController::TurnToward(Vector3 point) {
    Node* eye = camera_ ? camera_ : &node();
    Vector3 to = point - eye->Position();
    Vector3 flat{to.x, 0, to.z};
    if (flat.SqrMagnitude() > 1e-8f) node().SetRotation(Quaternion::LookRotation(flat));
    // The camera sits on the body's axis, so turning the body leaves it in place.
    if (camera_) {
        Vector3 local = node().InverseTransformDirection(point - camera_->Position());
        if (local.SqrMagnitude() > 1e-8f)
            camera_->SetLocalRotation(Quaternion::LookRotation({0, local.y, std::hypot(local.x, local.z)}));
    }
    ResetLookTargets();
}

void FirstPersonController::M_IsWalking(bool walking) {
    walking_ = walking;
    if (walking) {
        StopRun.Raise();
        if (PlayerPrefs::HasKey("HearHint") && PlayerPrefs::GetInt("HearHint") == 1)
            PlayerPrefs::SetInt("HearHint", 0);
    } else {
        const auto* tutorial = Context().GetOrNull<TutorialCalls>();
        if (!PlayerPrefs::HasKey("HearHint") && tutorial && tutorial->TimeForHearingHint())
            PlayerPrefs::SetInt("HearHint", 1);
        StartRun.Raise();
    }
}

Quaternion FirstPersonController::ClampRotationAroundXAxis(Quaternion q) const {
    if (std::fabs(q.w) < 1e-6f) return q;
    q = {q.x / q.w, q.y / q.w, q.z / q.w, 1.0f};
    float angleX = 2.0f * Mathf::Rad2Deg * std::atan(q.x);
    angleX = Mathf::Clamp(angleX, MinimumX, MaximumX);
    q.x = std::tan(0.5f * Mathf::Deg2Rad * angleX);
    return q.Normalized();
}

void FirstPersonController::LookRotation() {
    float yaw = Input::GetAxis("Horizontal_M") * XSensitivity;
    float pitch = Input::GetAxis("Vertical_M") * YSensitivity;
    characterTargetRot_ = characterTargetRot_ * Quaternion::Euler(0, yaw, 0);
    cameraTargetRot_ = cameraTargetRot_ * Quaternion::Euler(-pitch, 0, 0);
    if (clampVerticalRotation) cameraTargetRot_ = ClampRotationAroundXAxis(cameraTargetRot_);
    if (smooth) {
        float t = smoothTime * Time::deltaTime;
        node().SetLocalRotation(Quaternion::Slerp(node().LocalRotation(), characterTargetRot_, t));
        if (camera_)
            camera_->SetLocalRotation(Quaternion::Slerp(camera_->LocalRotation(), cameraTargetRot_, t));
    } else {
        node().SetLocalRotation(characterTargetRot_);
        if (camera_) camera_->SetLocalRotation(cameraTargetRot_);
    }
}

void FirstPersonController::Update() {
    if (CanRotate) {
        if (controlDisabled) {
            if (camera_) camera_->SetRotation(node().Rotation());
        } else {
            LookRotation();
        }
    }
    // Every source of "Jump" (the HUD button, a key, a controller) obeys the jump lock.
    PlayerController* pc = PlayerController::_playerController;
    bool pressed = Input::GetButtonDown("Jump") || jumpPressed_;
    jumpPressed_ = false;
    if (!jump_ && !(pc && pc->jumpDisabled)) jump_ = pressed;

    // While his capsule is switched off for a moment (after a throw) he stands as he stood,
    // until it has moved again: its coming back is no landing.
    if (capsule_ && !capsule_->Enabled()) capsuleResting_ = true;
    bool grounded = capsule_ && (capsuleResting_ ? previouslyGrounded_ : capsule_->IsGrounded());
    if (!previouslyGrounded_ && grounded) {
        jumpBobTimer_ = jumpBobDuration;
        PlaySound(landSound);
        nextStep_ = stepCycle_ + 0.5f;
        MakeNoise(2, NoiseSource::Landing);
        jumping_ = false;
        moveDir_.y = 0;
    }
    if (!grounded && !jumping_ && previouslyGrounded_) moveDir_.y = 0;
    previouslyGrounded_ = grounded;
}

void FirstPersonController::FixedUpdate() {
    PlayerController* pc = PlayerController::_playerController;
    float h = 0, v = 0;
    if (!pc || !pc->controlDisabled) {
        h = Input::GetAxis("Horizontal");
        v = Input::GetAxis("Vertical");
    }
    bool sit = pc && pc->_animator && pc->_animator->GetBool("Sit");
    float speed = sit ? (walking_ ? crouchWalkSpeed : crouchRunSpeed) : (walking_ ? walkSpeed : runSpeed);
    if (controlDisabled) speed = 0;
    input_ = {h, v};
    if (input_.Magnitude() > 1) input_ = input_ / input_.Magnitude();

    Vector3 desired = node().Forward() * input_.y + node().Right() * input_.x;
    float radius = capsule_ ? capsule_->radius : 0.3f;
    float halfHeight = capsule_ ? capsule_->height / 2.0f : 0.9f;
    RaycastHit hit;
    if (Physics::SphereCast(node().Position(), radius, Vector3::Down(), hit, halfHeight, Physics::AllLayers,
                            QueryTriggerInteraction::Ignore))
        desired = Vector3::ProjectOnPlane(desired, hit.normal).Normalized();
    else
        desired = desired.Normalized();
    moveDir_.x = desired.x * speed;
    moveDir_.z = desired.z * speed;

    const float dt = Time::fixedDeltaTime;
    bool grounded = capsule_ && capsule_->IsGrounded();
    if (grounded) {
        moveDir_.y = -stickToGroundForce;
        if (jump_) {
            moveDir_.y = jumpSpeed;
            PlaySound(jumpSound);
            jump_ = false;
            jumping_ = true;
        }
    } else {
        moveDir_ += Physics::gravity * gravityMultiplier * dt;
    }
    if (capsule_ && capsule_->Enabled()) {
        lastFlags_ = static_cast<int>(capsule_->Move(moveDir_ * dt));
        capsuleResting_ = false;
    }

    ProgressStepCycle(speed);
    UpdateCameraPosition(speed);
}

void FirstPersonController::ProgressStepCycle(float speed) {
    if (!capsule_) return;
    if (capsule_->Velocity().SqrMagnitude() > 0 && (input_.x != 0 || input_.y != 0))
        stepCycle_ += (capsule_->Velocity().Magnitude() + speed * (walking_ ? 1.0f : runStepLengthen)) *
                      Time::fixedDeltaTime;
    if (!(stepCycle_ > nextStep_)) return;
    nextStep_ = stepCycle_ + stepInterval;
    PlayFootStepAudio();
}

void FirstPersonController::PlayFootStepAudio() {
    if (!capsule_ || !capsule_->IsGrounded()) return;
    if (footstepSounds.size() > 1) {
        int n = Random::Range(1, static_cast<int>(footstepSounds.size()));
        PlaySound(footstepSounds[static_cast<size_t>(n)]);
        std::swap(footstepSounds[static_cast<size_t>(n)], footstepSounds[0]);
    }
    PlayerController* pc = PlayerController::_playerController;
    bool sit = pc && pc->_animator && pc->_animator->GetBool("Sit");
    int level = sit ? (walking_ ? 0 : 1) : (walking_ ? 1 : 2);
    MakeNoise(level, NoiseSource::Step);
}

void FirstPersonController::MakeNoise(int level, NoiseSource source) {
    ReportNoise(Context(), node().Position(), level, source);
}

void FirstPersonController::UpdateCameraPosition(float speed) {
    if (!camera_) return;
    const float dt = Time::fixedDeltaTime;
    float jumpOffset = 0;
    if (jumpBobTimer_ > 0) {
        // A short dip that eases back after landing.
        float t = 1.0f - jumpBobTimer_ / jumpBobDuration;
        jumpOffset = jumpBobAmount * std::sin(t * Mathf::PI);
        jumpBobTimer_ -= dt;
    }
    Vector3 p = originalCameraPosition_;
    if (capsule_ && capsule_->Velocity().Magnitude() > 0 && capsule_->IsGrounded()) {
        float pace = capsule_->Velocity().Magnitude() + speed * (walking_ ? 1.0f : runStepLengthen);
        headBobPhase_ += pace * dt / std::max(stepInterval, 0.01f) * Mathf::PI;
        p.y += std::sin(headBobPhase_) * headBobAmount;
    }
    p.y -= jumpOffset;
    camera_->SetLocalPosition(p);
}

void FirstPersonController::PlaySound(const std::string& clip) {
    if (clip.empty() || !audio_ || !SettingsMy::Sounds()) return;
    audio_->PlayOneShot(clip);
}

void FirstPersonController::OnCharacterHit(ControllerColliderHit& hit) {
    // Only what we run into sideways gets pushed, not the floor we stand on.
    if (lastFlags_ == static_cast<int>(CollisionFlags::Below)) return;
    Rigidbody* body = hit.rigidbody;
    if (!body || body->IsKinematic() || !capsule_) return;
    body->AddForceAtPosition(capsule_->Velocity() * 0.1f, hit.point, ForceMode::Impulse);
}

}  // namespace qm
