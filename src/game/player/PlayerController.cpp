#include "game/player/PlayerController.h"

#include <algorithm>

#include "game/enemies/SellerHelper.h"
#include "game/enemies/TurrelBtn.h"
#include "game/foundation/ConstNames.h"
#include "game/foundation/Localization.h"
#include "game/foundation/PlayerData.h"
#include "game/foundation/WorldSound.h"
#include "game/player/BinocularsHelper.h"
#include "game/player/FirstPersonController.h"
#include "game/player/PlayerHud.h"
#include "game/player/PlayerRaycaster.h"
#include "game/services/AdsManagerNew.h"
#include "game/services/Analitics.h"
#include "game/world/AlienKeyPanel.h"
#include "game/world/AlienLock.h"
#include "game/world/BoltController.h"
#include "game/world/DoorNextLevel.h"
#include "game/world/DoorVertical.h"
#include "game/world/Doors.h"
#include "game/world/ElectricField.h"
#include "game/world/Elevetor.h"
#include "game/world/GlobusHelper.h"
#include "game/world/Leverage.h"
#include "game/world/PortalBtn.h"
#include "game/world/SecondGateController.h"
#include "game/world/WorldHud.h"
#include "game/world/WorldPlayer.h"
#include "platform/animation/Animator.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/EventTrace.h"
#include "platform/core/Fields.h"
#include "platform/core/LevelContext.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ControllerColliderHit.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Image.h"

namespace qm {

REGISTER_COMPONENT(PlayerController);

Event PlayerController::LockClick;
Event PlayerController::DoorClick;
Event PlayerController::TakeOnHands;
Event PlayerController::Take;
Event PlayerController::PushPullHint;
Event PlayerController::DropHint;
Ref<SceneObject> PlayerController::_objInHands;
bool PlayerController::_onHands = false;
FirstPersonController* PlayerController::fpsController = nullptr;
Ref<Node> PlayerController::_playerTransform;
bool PlayerController::objFinded = false;
PlayerController* PlayerController::_playerController = nullptr;
int PlayerController::noiseLevel = 0;

void PlayerController::Reflect(Fields& f) {
    f("_isWalkingLimit", _isWalkingLimit);
    f("throwForce", throwForce);
    f("standmask", standmask);
    f("sitShift", sitShift);
    f("glowEffect", glowEffect);
}

void PlayerController::Awake() {
    if (_playerController && _playerController != this) {
        // One player per scene: the second removes itself and leaves the first alone.
        Engine::Current()->Destroy(gameObject());
        return;
    }
    registered_ = true;
    _playerTransform = &node();
    _playerController = this;
    fpsController = gameObject()->GetComponent<FirstPersonController>();
    // The modules below reach the player through these.
    Context().Provide<PlayerBody>(*this);
    Context().Provide<InventoryHands>(*this);
    Context().Provide<WorldPlayer>(*this);
}

void PlayerController::OnDestroy() {
    if (!registered_) return;
    Context().Withdraw<PlayerBody>(*this);
    Context().Withdraw<InventoryHands>(*this);
    Context().Withdraw<WorldPlayer>(*this);
    _playerController = nullptr;
    fpsController = nullptr;
    _playerTransform = nullptr;
    _objInHands = nullptr;
    _onHands = false;
}

void PlayerController::OnEnable() {
    if (!registered_) return;
    onTarget_ = PlayerRaycaster::OnTarget.Subscribe([this] { FindedInvObj(); });
    offTarget_ = PlayerRaycaster::OffTarget.Subscribe([this] { LostInvObj(); });
    onHomeDoor_ = PlayerRaycaster::OnMyHomeDoor.Subscribe([this] { FindedInvObj(); });
    onGlobus_ = PlayerRaycaster::OnGlobus.Subscribe([] { GlobusHelper::GlobusInView(); });
    onSeller_ = PlayerRaycaster::OnSeller.Subscribe([] { SellerHelper::SellerInView(); });
}

void PlayerController::OnDisable() {
    onTarget_.Reset();
    offTarget_.Reset();
    onHomeDoor_.Reset();
    onGlobus_.Reset();
    onSeller_.Reset();
}

SceneObject* PlayerController::FindedItem() const {
    return PlayerRaycaster::_findedItem.Get();
}

Component* PlayerController::FindedNote() const {
    return PlayerRaycaster::_findedNote.Get();
}

void PlayerController::PlacePlayer(Vector3 position, Quaternion rotation) {
    PlaceAt(position, rotation);
}

Node* PlayerController::BodyNode() const {
    return &node();
}

void PlayerController::DisableControl() {
    if (fpsController) fpsController->SetEnabled(false);
    EventTrace::Emit("player_control", {{"enabled", false}});
}

void PlayerController::DisableCollisionCapsule() {
    if (bodyCapsule) bodyCapsule->SetEnabled(false);
}

Vector3 PlayerController::LookDirection() const {
    Node* eye = fpsController ? fpsController->CameraNode() : nullptr;
    return (eye ? eye : &node())->Forward();
}

void PlayerController::LookAlong(Vector3 direction) {
    if (!fpsController) return;
    Node* eye = fpsController->CameraNode();
    fpsController->TurnToward((eye ? eye : &node())->Position() + direction);
}

void PlayerController::CollectMeterImages() {
    images.clear();
    SceneObject* meter = Engine::Current()->Find("VolumeMeter");
    if (!meter) {
        Log::Warn("no \"VolumeMeter\" in the scene: the noise meter stays dark");
        return;
    }
    std::vector<Image*> found = meter->GetComponentsInChildren<Image>(true);
    Image* own = meter->GetComponent<Image>();
    std::vector<Image*> cells;
    for (Image* im : found)
        if (im != own) cells.push_back(im);
    for (Image* im : cells) im->gameObject()->SetActive(false);
    std::stable_sort(cells.begin(), cells.end(), [](Image* a, Image* b) { return a->name() < b->name(); });
    for (Image* im : cells) images.emplace_back(im);
}

void PlayerController::Start() {
    if (!registered_) return;
    if (!AdsManagerNew::Covering()) Time::timeScale = 1;  // the level's opening card keeps it paused
    CollectMeterImages();
    if (node().ChildCount() > 0) {
        Node* first = node().GetChild(0);
        _itemPlace = first->Find("ItemPlace");
        _bulletPlace = first->Find("BulletPlace");
        _gunPlace = first->Find("GunPlace");
    }
    Engine* e = Engine::Current();
    _myHomeDoor = e->Find("MyDoor");
    codeSmartPhone = e->Find("CodeSmartPhone");
    _animator = gameObject()->GetComponentInChildren<Animator>();
    bodyCapsule = gameObject()->GetComponent<CharacterController>();
    _objInHands = nullptr;
    _onHands = false;
    jumpDisabled = controlDisabled = chapterComplete = false;
    kid = node().Find("kid");
    PlayerHud::UpdateGoldenApplesValue();
    sitClick_ = PlayerHud::OnSitButton([this] { SitBtnClick(); });
    doorButton_ = PlayerHud::OnDoorButton([this] { PressDoorButton(); });
    fireButton_ = PlayerHud::OnFireButton([this] { PressFireButton(); });
    BindCarryButtons();
}

void PlayerController::Update() {
    if (!registered_) return;
    // A jump asked for while crouched stands him up first, whichever source pressed it.
    if (Input::GetButtonDown("Jump") && !jumpDisabled && IsSitting()) SitBtnClick();
    if (controlDisabled) {
        if (_animator) {
            _animator->SetFloat("xAxis", 0);
            _animator->SetFloat("yAxis", 0);
        }
        return;
    }
    float h = Input::GetAxis("Horizontal");
    float v = Input::GetAxis("Vertical");
    bool walking = Vector2(h, v).Magnitude() <= _isWalkingLimit;
    if (fpsController) fpsController->M_IsWalking(walking);
    PlayerData::_playerPosition = node().Position();
    if (_animator) {
        float y = 0;
        if (v > 0.01f)
            y = walking ? 0.5f : 1.0f;
        else if (v != 0)
            y = walking ? -0.5f : -1.0f;
        _animator->SetFloat("yAxis", y);
        _animator->SetFloat("xAxis", std::abs(h) > 0.01f ? h : 0.0f);
    }
}

// ---- noise -------------------------------------------------------------------

void PlayerController::NoiseLevel(int level) {
    noiseLevel = level;
    if (_playerController) _playerController->NoiseMonitor(level);
}

namespace {
Routine NoiseFlash(PlayerController* pc, int level) {
    if (level <= 0 || pc->images.empty()) {
        co_await NextFrame();
    } else {
        int cell = std::min(level, static_cast<int>(pc->images.size()));
        Ref<Image> img = pc->images[static_cast<size_t>(cell - 1)];
        if (img) img->gameObject()->SetActive(true);
        co_await WaitSeconds(0.2f);
        if (img) img->gameObject()->SetActive(false);
        co_await NextFrame();
    }
    pc->_noisePlaying = false;
}
}  // namespace

void PlayerController::NoiseMonitor(int level) {
    if (_noisePlaying) return;
    _noisePlaying = true;
    if (!StartRoutine(NoiseFlash(this, level))) _noisePlaying = false;
}

// ---- stance and jump ------------------------------------------------------------

bool PlayerController::IsSitting() const {
    return _animator && _animator->GetBool("Sit");
}

void PlayerController::SitStand() {
    if (IsSitting()) {
        if (!RoomToStand()) return;
        SetCapsuleHeight(kStandHeight);
        if (kid) kid->SetLocalPosition(kid->LocalPosition() - sitShift);
    } else {
        SetCapsuleHeight(kCrouchHeight);
        if (kid) kid->SetLocalPosition(kid->LocalPosition() + sitShift);
    }
    if (_animator) _animator->SetBool("Sit", !_animator->GetBool("Sit"));
}

bool PlayerController::RoomToStand() const {
    CharacterController* cc = bodyCapsule.Get();
    if (!cc) return true;  // no capsule, nothing to fit
    // Sweep the capsule's own width up to where the standing capsule would reach: on the ground
    // it grows from the feet (see SetCapsuleHeight), in the air about its centre. A hair narrower
    // than the capsule, so a wall he leans on does not count as a ceiling.
    Vector3 centre = node().Position() + cc->center;
    float top = cc->IsGrounded() ? kStandHeight - cc->height / 2 : kStandHeight / 2;
    float r = std::max(cc->radius - cc->skinWidth, 0.01f);
    RaycastHit hit;
    return !Physics::SphereCast(centre, r, Vector3::Up(), hit, top - r, standmask,
                                QueryTriggerInteraction::Ignore);
}

void PlayerController::SetCapsuleHeight(float h) {
    CharacterController* cc = bodyCapsule.Get();
    if (!cc) return;
    // Keep the feet where they are: a capsule that shrinks about its centre would leave
    // him in the air, and the drop would land as a loud noise.
    float dy = (h - cc->height) / 2.0f;
    cc->height = h;
    if (cc->IsGrounded()) {
        node().SetPosition(node().Position() + Vector3(0, dy, 0));
        cc->Refresh();
    }
}

void PlayerController::SitBtnClick() {
    SitStand();
    PlayerHud::ShowSitFace(IsSitting());
}

void PlayerController::Jump() {
    if (jumpDisabled) return;
    Input::SetVirtualButton("Jump", true);
    // Called between frames the button is already held when the next frame starts, so it
    // would never read as a fresh press: hand the press to the walker as well.
    if (fpsController) fpsController->PressJump();
    if (IsSitting()) SitBtnClick();
}

void PlayerController::EndJump() {
    Input::SetVirtualButton("Jump", false);
}

void PlayerController::ExpandBodyCapsule(bool expand) {
    CharacterController* cc = bodyCapsule.Get();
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
    Invoke(
        [this, keep, call] {
            // A later switch-off keeps it off for its own full pause.
            if (keep && call == capsuleOffCalls_) keep->SetEnabled(true);
        },
        0.1f);
}

// ---- freeze, shock, stop ----------------------------------------------------------

void PlayerController::SetBlocked(bool blocked) {
    jumpDisabled = blocked;
    controlDisabled = blocked;
    // The binocular view keeps the look fixed until it is closed.
    bool viewing = BinocularsHelper::Instance && BinocularsHelper::Instance->isOpen;
    if (fpsController) fpsController->CanRotate = !blocked && !viewing;
    PlayerHud::ShowBlockPanel(blocked);
}

namespace {
// One routine's share of an effect. Letting go says whether it was the last share; a routine
// stopped early (the player switched off) gives its share back without switching anything.
class Share {
public:
    explicit Share(int& count) : count_(&count) { ++*count_; }
    ~Share() { Release(); }
    Share(const Share&) = delete;
    Share& operator=(const Share&) = delete;
    bool Release() {
        if (!count_) return false;
        bool last = --*count_ == 0;
        count_ = nullptr;
        return last;
    }

private:
    int* count_;
};
}  // namespace

Routine PlayerController::FreezeRoutine(float time) {
    Share frozenShare(frozenShares_), glowShare(glowShares_), controlShare(controlShares_);
    EventTrace::Emit("freeze_start", {{"duration", time}});
    frozen = true;
    if (glowEffect) glowEffect->SetActive(true);
    SetBlocked(true);
    PlayerHud::ShowPopup(Localization::Get("SELF_FROZEN"));
    co_await WaitSeconds(time);
    if (glowShare.Release() && glowEffect) glowEffect->SetActive(false);
    if (controlShare.Release()) SetBlocked(false);
    EventTrace::Emit("freeze_end", {{"duration", time}});
    co_await WaitSeconds(2.0f);
    if (frozenShare.Release()) frozen = false;
}

Routine PlayerController::ShockRoutine(float time) {
    Share frozenShare(frozenShares_), controlShare(controlShares_);
    EventTrace::Emit("shock_start", {{"duration", time}});
    frozen = true;
    SetBlocked(true);
    PlayerHud::ShowPopup(Localization::Get("SELF_SHOCKED"));
    co_await WaitSeconds(time);
    if (controlShare.Release()) SetBlocked(false);
    if (frozenShare.Release()) frozen = false;
    EventTrace::Emit("shock_end", {{"duration", time}});
}

void PlayerController::Freez(float time) {
    StartRoutine(FreezeRoutine(time));
    Analitics::EffectFRZEvent("player");
}

void PlayerController::ShockPlayer(float time) {
    StartRoutine(ShockRoutine(time));
    Analitics::EffectSHKEvent("player");
}

void PlayerController::StopPlayer() {
    jumpDisabled = true;
    controlDisabled = true;
    if (fpsController) fpsController->CanRotate = false;
    if (auto* body = gameObject()->GetComponent<Rigidbody>()) body->SetUseGravity(false);
}

void PlayerController::GetReject(float forceValue, Vector3 fromWhat) {
    // Thrown back along z, away from the field, before the shock.
    Vector3 p = node().Position();
    bool wasEnabled = bodyCapsule && bodyCapsule->Enabled();
    node().SetPosition(p + (fromWhat.z < p.z ? Vector3(0, 1, 2) : Vector3(0, 1, -2)));
    if (wasEnabled) bodyCapsule->Refresh();
    ShockPlayer(forceValue);
}

// ---- volumes -------------------------------------------------------------------

void PlayerController::OnTriggerEnter(Collider& other) {
    SceneObject* o = other.gameObject();
    if (!o) return;
    if (o->CompareTag("FirstFloorArea"))
        PlayerHud::ActivateMini(0, true);
    else if (o->CompareTag("SecondFloorArea"))
        PlayerHud::ActivateMini(1, true);
    else if (o->CompareTag("DangerousZone"))
        dangerousZone = true;
    else if (o->CompareTag("ElectricField"))
        GetReject(10, o->node.Position());
}

void PlayerController::OnTriggerExit(Collider& other) {
    SceneObject* o = other.gameObject();
    if (o && o->CompareTag("DangerousZone")) dangerousZone = false;
}

void PlayerController::OnCharacterHit(ControllerColliderHit& hit) {
    SceneObject* o = hit.gameObject;
    if (!o) return;
    if (o->CompareTag("ThirdFloorArea"))
        PlayerHud::ActivateMini(2, true);
    else if (o->CompareTag("Roof") || o->CompareTag("Ground"))
        PlayerHud::ActivateMini(3, true);
}

// ---- look-ray answers -------------------------------------------------------------

void PlayerController::FindedInvObj() {
    objFinded = true;
    SceneObject* item = PlayerRaycaster::_findedItem.Get();
    if (!item) return;
    PlayerHud::ChooseButtonsFor(*item);
}

void PlayerController::LostInvObj() {
    objFinded = false;
    PlayerHud::ClearButtons();
}

// ---- the door button ----------------------------------------------------------------

namespace {
bool ParentIsInstalledValve(const SceneObject& o) {
    return o.Parent() && o.Parent()->name == "Instaled Valve";
}
// The valve gate an installed valve sits on: under the parent of its parent.
DoorVertical* GateOfInstalledValve(const SceneObject& o) {
    SceneObject* holder = o.Parent() ? o.Parent()->Parent() : nullptr;
    return holder ? holder->GetComponentInChildren<DoorVertical>(true) : nullptr;
}
void RefuseLockedDoor(Doors& d) {
    WorldSound::Play(*d.gameObject(), Clips::LockedDoor);
    WorldHud::Popup("USE_LOCKED");
}
}  // namespace

void PlayerController::PressDoorButton() {
    lockAnswered_ = false;
    OpenLock();
    if (!lockAnswered_) OpenDoor();
}

void PlayerController::OpenDoor() {
    SceneObject* o = PlayerRaycaster::_findedItem.Get();
    if (!o) return;
    if (o->CompareTag(ConstNames::DOOR_TAG)) {
        if (Doors* d = o->GetComponent<Doors>()) {
            if (d->locked || d->boltLocked)
                RefuseLockedDoor(*d);
            else if (d->opened)
                d->CloseDoor(false);
            else
                d->OpenDoor(false);
        } else if (auto* exit = o->GetComponent<DoorNextLevel>()) {
            exit->OpenDoor();
        } else if (auto* gate = o->GetComponent<DoorVertical>()) {
            if (gate->valveInstaled)
                gate->UseValve();
            else
                gate->InstaleValve();
        } else if (ParentIsInstalledValve(*o)) {
            if (DoorVertical* g = GateOfInstalledValve(*o)) g->UnInstaleValve();
        }
        return;
    }
    if (auto* portal = o->GetComponent<PortalBtn>()) return portal->TurnOnPortal(!portal->work);
    if (ParentIsInstalledValve(*o)) {
        if (DoorVertical* g = GateOfInstalledValve(*o)) g->UseValve();
        return;
    }
    if (auto* button = o->GetComponent<TurrelBtn>()) return button->TurnOnTurrel();
    if (auto* lever = o->GetComponent<Leverage>()) return lever->Use();
    if (auto* field = o->GetComponent<ElectricField>()) return field->TurnOffFieldForever();
    if (o->CompareTag(ConstNames::LAB_PANEL_TAG)) {
        if (auto* panel = o->GetComponent<AlienKeyPanel>()) panel->Use();
        return;
    }
    if (auto* lift = o->GetComponent<Elevetor>()) lift->UseElevator();
}

void PlayerController::OpenLock() {
    LockClick.Raise();
    SceneObject* o = PlayerRaycaster::_findedItem.Get();
    if (!o) return;
    if (o->CompareTag(ConstNames::DOOR_TAG)) {
        DoorClick.Raise();
        Doors* d = o->GetComponent<Doors>();
        if (!d) return;
        if (d->locked) {
            lockAnswered_ = true;
            d->OpenDoor(false);  // unlocks and opens with the key in the hand, else says it is locked
        } else if (d->boltLocked && o->GetComponent<SecondGateController>()) {
            lockAnswered_ = true;
            RefuseLockedDoor(*d);
        }
        return;
    }
    if (o->CompareTag(ConstNames::BOLT_TAG)) {
        auto* bolt = o->GetComponent<BoltController>();
        if (!bolt || !bolt->BoltLocked()) return;
        bolt->BoltLocked(false);
    } else if (o->CompareTag(ConstNames::ALIEN_LOCK_TAG)) {
        auto* lock = o->GetComponent<AlienLock>();
        if (!lock || !lock->DoorLocked()) return;
        lock->DoorLocked(false);
    } else {
        return;
    }
    PlayerHud::GreyOutInteractButton();
}

void PlayerController::PlaceAt(Vector3 at, Quaternion facing) {
    bool wasEnabled = bodyCapsule && bodyCapsule->Enabled();
    node().SetPosition(at);
    if (wasEnabled) bodyCapsule->Refresh();
    Vector3 forward = facing * Vector3::Forward();
    if (fpsController)
        fpsController->TurnToward(node().Position() + Vector3(0, 0.6f, 0) + forward);
    else
        node().SetRotation(facing);
    PlayerData::_playerPosition = at;
}

}  // namespace qm
