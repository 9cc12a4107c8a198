#pragma once
// The player's logic on his body: stance, noise, the noise meter, freeze and shock,
// the floor volumes, and the static references through which the game reaches him.
#include <vector>

#include "game/foundation/PlayerBody.h"
#include "game/inventory/InventoryHands.h"
#include "game/world/WorldPlayer.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace qm {

class Animator;
class CharacterController;
class FirstPersonController;
class Image;
class Node;

class PlayerController : public Component, public PlayerBody, public InventoryHands, public WorldPlayer {
    QM_COMPONENT(PlayerController)
public:
    // Capsule heights of the two stances.
    static constexpr float kStandHeight = 1.5f;
    static constexpr float kCrouchHeight = 0.8f;

    // Scene values and state, in the order the level designer sees them.
    float _isWalkingLimit = 0.7f;
    float throwForce = 2.0f;
    Ref<Node> _itemPlace, _bulletPlace, _gunPlace;
    std::vector<Ref<Image>> images;
    Ref<SceneObject> codeSmartPhone;
    Ref<SceneObject> _myHomeDoor;
    bool jumpDisabled = false;
    bool controlDisabled = false;
    bool dangerousZone = false;
    float timeInSec = 0;
    Ref<Animator> _animator;
    bool ikActive = false;
    bool _noisePlaying = false;
    bool chapterComplete = false;
    int standmask = 0;
    Vector3 sitShift{0, -0.5f, 0};
    bool frozen = false;
    Ref<CharacterController> bodyCapsule;
    Ref<Node> kid;
    Ref<SceneObject> glowEffect;  // the camera's glow screen effect, switched while frozen

    static Event LockClick, DoorClick, TakeOnHands, Take, PushPullHint, DropHint;
    static Ref<SceneObject> _objInHands;
    static bool _onHands;
    static FirstPersonController* fpsController;
    static Ref<Node> _playerTransform;
    static bool objFinded;
    static PlayerController* _playerController;
    static int noiseLevel;

    void Reflect(Fields& f) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;
    void OnCharacterHit(ControllerColliderHit& hit) override;

    // What the enemies see of him and do to him.
    Node* BodyNode() const override;
    bool ChapterComplete() const override { return chapterComplete; }
    bool InDangerousZone() const override { return dangerousZone; }
    void DisableControl() override;
    void DisableCollisionCapsule() override;
    void LookAlong(Vector3 direction) override;
    Vector3 LookDirection() const override;
    bool Frozen() const override { return frozen; }
    void SetNoiseLevel(int level) override { NoiseLevel(level); }

    static int NoiseLevel() { return noiseLevel; }
    static void NoiseLevel(int level);

    void Jump();
    void EndJump();
    void SitBtnClick();
    void SitStand();
    bool IsSitting() const;
    void Freez(float time);
    void ShockPlayer(float time);
    void StopPlayer();
    void GetReject(float forceValue, Vector3 fromWhat);
    void ExpandBodyCapsule(bool expand) override;

    // Carrying and throwing (the take button and the throw button).
    static constexpr float kMaxPowerHold = 0.5f;  // a longer press throws at full power
    static constexpr float kTapImpulse = 1, kMaxImpulse = 10;
    static constexpr float kAimDistance = 5;
    static constexpr float kPitchLargeObject = 20, kPitchSmallObject = 40, kPitchAfterThrow = 60;
    static constexpr float kForceRingSeconds = 0.6f;
    void TakeInHand();
    void StartPress();
    void EndPress();
    void ThrowMapObj(bool isMaximumPower) override;

    // What the inventory's slots and the mechanisms reach.
    SceneObject* ObjInHands() const override { return _objInHands.Get(); }
    SceneObject* FindedItem() const override;
    Component* FindedNote() const override;
    void PlacePlayer(Vector3 position, Quaternion rotation) override;
    void SetObjInHands(SceneObject* obj) override;
    Node* Body() const override { return &node(); }
    Node* ItemPlace() const override { return _itemPlace.Get(); }
    Node* GunPlace() const override { return _gunPlace.Get(); }
    void SetPitchLimit(float degrees) override;
    void CloseBinoculars() override;

    // Look-ray answers: choose the HUD's interaction button for what is in view.
    void FindedInvObj();
    void LostInvObj();
    // The door button (`_doorInteract`): works the recorded mechanism (OpenDoor) or opens the
    // recorded lock (OpenLock). One press runs OpenLock first and OpenDoor unless the lock
    // already answered, so a refusal is said once.
    void OpenDoor();
    void OpenLock();
    void PressDoorButton();
    // Puts him at a place, body and view turned to `facing` (arriving through a level exit).
    void PlaceAt(Vector3 at, Quaternion facing);
    // Takes the controls away (or gives them back) and shows the HUD's touch blocker.
    void SetBlocked(bool blocked);
    // The fire button (PlayerFire.cpp): Fire shoots the held gadget, RechargeTrap puts a
    // battery into the held flat trap; each does nothing for the other kind.
    void Fire();
    void RechargeTrap();
    void PressFireButton();
    // Traps and cryo projectiles freeze or shock him (PlayerFire.cpp).
    void FreezeFor(float seconds) override;
    void ShockFor(float seconds) override;

private:
    void NoiseMonitor(int level);
    void SetCapsuleHeight(float h);
    bool RoomToStand() const;
    void CollectMeterImages();
    Routine FreezeRoutine(float time);
    Routine IkStarter();
    Routine ForceRing();
    void BindCarryButtons();
    void TakeLooseObject(SceneObject& o);
    void TakeInventoryItem(SceneObject& o);
    void HintBookkeeping(const SceneObject& o);
    RoutineHandle forceRing_;
    Subscription takeButton_, throwDown_, throwUp_;
    Routine ShockRoutine(float time);

    bool registered_ = false;
    Subscription onTarget_, offTarget_, onHomeDoor_, onGlobus_, onSeller_, sitClick_, doorButton_;
    Subscription fireButton_;    // PressFireButton on the HUD's fire button
    bool lockAnswered_ = false;  // OpenLock acted on a door this press
    // Freezes and shocks may overlap: each running one holds a share of what it switched on,
    // and only the last share let go switches it off again.
    int controlShares_ = 0, glowShares_ = 0, frozenShares_ = 0;
    int capsuleOffCalls_ = 0;  // the latest switch-off decides when the capsule comes back
};

}  // namespace qm
