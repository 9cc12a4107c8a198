#include "game/player/PlayerMovement.h"

#include <algorithm>
#include <cmath>

#include "game/foundation/PlayerData.h"
#include "game/player/FirstPersonController.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerHud.h"
#include "platform/animation/Animator.h"
#include "platform/core/Node.h"
#include "platform/core/SceneObject.h"
#include "platform/input/Input.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"

namespace qm {

void PlayerMovement::Update() {
    // A jump asked for while crouched stands him up first, whichever source pressed it.
    if (Input::GetButtonDown("Jump") && !pc_.jumpDisabled && IsSitting()) SitBtnClick();
    Animator* animator = pc_._animator.Get();
    if (pc_.controlDisabled) {
        if (animator) {
            animator->SetFloat("xAxis", 0);
            animator->SetFloat("yAxis", 0);
        }
        return;
    }
    float h = Input::GetAxis("Horizontal");
    float v = Input::GetAxis("Vertical");
    bool walking = Vector2(h, v).Magnitude() <= pc_._isWalkingLimit;
    if (PlayerController::fpsController) PlayerController::fpsController->M_IsWalking(walking);
    PlayerData::_playerPosition = pc_.node().Position();
    if (animator) {
        float y = 0;
        if (v > 0.01f)
            y = walking ? 0.5f : 1.0f;
        else if (v != 0)
            y = walking ? -0.5f : -1.0f;
        animator->SetFloat("yAxis", y);
        animator->SetFloat("xAxis", std::abs(h) > 0.01f ? h : 0.0f);
    }
}

bool PlayerMovement::IsSitting() const {
    return pc_._animator && pc_._animator->GetBool("Sit");
}

void PlayerMovement::SitStand() {
    Node* kid = pc_.kid.Get();
    if (IsSitting()) {
        if (!RoomToStand()) return;
        SetCapsuleHeight(kStandHeight);
        if (kid) kid->SetLocalPosition(kid->LocalPosition() - pc_.sitShift);
    } else {
        SetCapsuleHeight(kCrouchHeight);
        if (kid) kid->SetLocalPosition(kid->LocalPosition() + pc_.sitShift);
    }
    if (pc_._animator) pc_._animator->SetBool("Sit", !pc_._animator->GetBool("Sit"));
}

bool PlayerMovement::RoomToStand() const {
    CharacterController* cc = pc_.bodyCapsule.Get();
    if (!cc) return true;  // no capsule, nothing to fit
    // Sweep the capsule's own width up to where the standing capsule would reach: on the ground
    // it grows from the feet (see SetCapsuleHeight), in the air about its centre. A hair narrower
    // than the capsule, so a wall he leans on does not count as a ceiling.
    Vector3 centre = pc_.node().Position() + cc->center;
    float top = cc->IsGrounded() ? kStandHeight - cc->height / 2 : kStandHeight / 2;
    float r = std::max(cc->radius - cc->skinWidth, 0.01f);
    RaycastHit hit;
    return !Physics::SphereCast(centre, r, Vector3::Up(), hit, top - r, pc_.standmask,
                                QueryTriggerInteraction::Ignore);
}

void PlayerMovement::SetCapsuleHeight(float h) {
    CharacterController* cc = pc_.bodyCapsule.Get();
    if (!cc) return;
    // Keep the feet where they are: a capsule that shrinks about its centre would leave
    // him in the air, and the drop would land as a loud noise.
    float dy = (h - cc->height) / 2.0f;
    cc->height = h;
    if (cc->IsGrounded()) {
        pc_.node().SetPosition(pc_.node().Position() + Vector3(0, dy, 0));
        cc->Refresh();
    }
}

void PlayerMovement::SitBtnClick() {
    SitStand();
    PlayerHud::ShowSitFace(IsSitting());
}

void PlayerMovement::Jump() {
    if (pc_.jumpDisabled) return;
    Input::SetVirtualButton("Jump", true);
    // Called between frames the button is already held when the next frame starts, so it
    // would never read as a fresh press: hand the press to the walker as well.
    if (PlayerController::fpsController) PlayerController::fpsController->PressJump();
    if (IsSitting()) SitBtnClick();
}

void PlayerMovement::EndJump() {
    Input::SetVirtualButton("Jump", false);
}

void PlayerMovement::ExpandBodyCapsule(bool expand) {
    CharacterController* cc = pc_.bodyCapsule.Get();
    if (!cc) return;
    if (expand) {
        cc->center = {0, 0, 0.38f};
        cc->radius = 0.6f;
        return;
    }
    cc->center = {0, 0, 0};
    cc->radius = 0.3f;
    cc->SetEnabled(false);
    Ref<CharacterController> keep(cc);
    int call = ++capsuleOffCalls_;
    pc_.Invoke(
        [this, keep, call] {
            // A later switch-off keeps it off for its own full pause.
            if (keep && call == capsuleOffCalls_) keep->SetEnabled(true);
        },
        0.1f);
}

void PlayerMovement::StopPlayer() {
    pc_.jumpDisabled = true;
    pc_.controlDisabled = true;
    if (PlayerController::fpsController) PlayerController::fpsController->CanRotate = false;
    if (auto* body = pc_.gameObject()->GetComponent<Rigidbody>()) body->SetUseGravity(false);
}

}  // namespace qm
