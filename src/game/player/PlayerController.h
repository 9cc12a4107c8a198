#pragma once
// The player: what the level designer sets on him, the noise level and its meter, the floor
// volumes, what the enemies and the inventory reach of him, and the static references
// through which the game reaches him. What he does is in his pieces (see Movement()).
#include <memory>
#include <vector>

#include "game/foundation/PlayerBody.h"
#include "game/inventory/InventoryHands.h"
#include "game/world/WorldPlayer.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/core/Node.h"
#include "platform/core/Object.h"
#include "platform/core/SceneObject.h"

namespace qm {

class Animator;
class CharacterController;
class FirstPersonController;
class Image;
class Node;
class PlayerButtons;
class PlayerCarry;
class PlayerDoorButton;
class PlayerEffects;
class PlayerMovement;

class PlayerController : public Component, public PlayerBody, public InventoryHands, public WorldPlayer {
    QM_COMPONENT(PlayerController)
public:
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

    // His jobs, each a piece of its own that works on the fields above: moving and his body
    // (Movement), freezes and shocks (Effects), the hand and what it carries (Carry), the
    // door button (DoorButton); the fire button is PlayerFire's, the HUD buttons' wiring
    // PlayerButtons'.
    PlayerMovement& Movement() const { return *movement_; }
    PlayerEffects& Effects() const { return *effects_; }
    PlayerCarry& Carry() const { return *carry_; }
    PlayerDoorButton& DoorButton() const { return *doorButton_; }

    PlayerController();
    ~PlayerController() override;

    void ExpandBodyCapsule(bool expand) override;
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
    // Puts him at a place, body and view turned to `facing` (arriving through a level exit).
    void PlaceAt(Vector3 at, Quaternion facing);
    // Traps and cryo projectiles freeze or shock him: Effects().Freez and ShockPlayer.
    void FreezeFor(float seconds) override;
    void ShockFor(float seconds) override;

private:
    void NoiseMonitor(int level);
    void CollectMeterImages();

    bool registered_ = false;
    Subscription onTarget_, offTarget_, onHomeDoor_, onGlobus_, onSeller_;
    std::unique_ptr<PlayerMovement> movement_;
    std::unique_ptr<PlayerEffects> effects_;
    std::unique_ptr<PlayerCarry> carry_;
    std::unique_ptr<PlayerDoorButton> doorButton_;
    std::unique_ptr<PlayerButtons> buttons_;
};

}  // namespace qm
