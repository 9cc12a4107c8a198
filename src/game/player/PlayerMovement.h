#pragma once
// The player's body moving: walking or running from the stick, crouching and standing up
// (where there is room), jumping, the capsule widened while he carries something, and the
// stop at the end of the game.
namespace qm {

class PlayerController;

class PlayerMovement {
public:
    // Capsule heights of the two stances.
    static constexpr float kStandHeight = 1.5f;
    static constexpr float kCrouchHeight = 0.8f;

    explicit PlayerMovement(PlayerController& pc) : pc_(pc) {}

    // Once a frame: the stick's walk or run, and the body's animation.
    void Update();

    void Jump();
    void EndJump();
    void SitBtnClick();
    void SitStand();
    bool IsSitting() const;
    void ExpandBodyCapsule(bool expand);
    void StopPlayer();

private:
    void SetCapsuleHeight(float h);
    bool RoomToStand() const;

    PlayerController& pc_;
    int capsuleOffCalls_ = 0;  // the latest switch-off decides when the capsule comes back
};

}  // namespace qm
