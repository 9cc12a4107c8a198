#include "game/player/PlayerController.h"

#include <algorithm>

#include "game/enemies/SellerHelper.h"
#include "game/foundation/PlayerData.h"
#include "game/foundation/SceneSingleton.h"
#include "game/player/BinocularsHelper.h"
#include "game/player/FirstPersonController.h"
#include "game/player/PlayerButtons.h"
#include "game/player/PlayerCarry.h"
#include "game/player/PlayerDoorButton.h"
#include "game/player/PlayerEffects.h"
#include "game/player/PlayerHud.h"
#include "game/player/PlayerMovement.h"
#include "game/player/PlayerRaycaster.h"
#include "game/services/AdsManagerNew.h"
#include "game/world/GlobusHelper.h"
#include "game/world/WorldPlayer.h"
#include "platform/animation/Animator.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/EventTrace.h"
#include "platform/core/Fields.h"
#include "platform/core/LevelContext.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ControllerColliderHit.h"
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

PlayerController::PlayerController()
    : movement_(std::make_unique<PlayerMovement>(*this)),
      effects_(std::make_unique<PlayerEffects>(*this)),
      carry_(std::make_unique<PlayerCarry>(*this)),
      doorButton_(std::make_unique<PlayerDoorButton>()),
      buttons_(std::make_unique<PlayerButtons>(*this)) {}

PlayerController::~PlayerController() = default;

void PlayerController::Reflect(Fields& f) {
    f("_isWalkingLimit", _isWalkingLimit);
    f("throwForce", throwForce);
    f("standmask", standmask);
    f("sitShift", sitShift);
    f("glowEffect", glowEffect);
}

void PlayerController::Awake() {
    // One player per scene: the second removes itself and leaves the first alone.
    if (!SceneSingleton::Claim(_playerController, *this, SecondCopy::RemovesItsObject)) return;
    registered_ = true;
    _playerTransform = &node();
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
    buttons_->Bind();
}

void PlayerController::Update() {
    if (!registered_) return;
    movement_->Update();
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
        effects_->GetReject(10, o->node.Position());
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

// ---- what the inventory's slots and the enemies reach --------------------------------

void PlayerController::SetObjInHands(SceneObject* obj) {
    _objInHands = obj;
    _onHands = obj != nullptr;
}

void PlayerController::SetPitchLimit(float degrees) {
    if (fpsController) fpsController->MaximumX = degrees;
}

void PlayerController::CloseBinoculars() {
    if (BinocularsHelper* b = BinocularsHelper::Instance; b && b->isOpen) b->BinocularsView();
}

void PlayerController::ExpandBodyCapsule(bool expand) {
    movement_->ExpandBodyCapsule(expand);
}

void PlayerController::ThrowMapObj(bool isMaximumPower) {
    carry_->ThrowMapObj(isMaximumPower);
}

void PlayerController::FreezeFor(float seconds) {
    effects_->Freez(seconds);
}

void PlayerController::ShockFor(float seconds) {
    effects_->ShockPlayer(seconds);
}

}  // namespace qm
