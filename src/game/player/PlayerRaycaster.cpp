#include "game/player/PlayerRaycaster.h"

#include "game/foundation/ConstNames.h"
#include "game/player/PlayerController.h"
#include "game/world/DoorNextLevel.h"
#include "game/world/DoorVertical.h"
#include "game/world/Doors.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/EventTrace.h"
#include "platform/core/Fields.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"

namespace qm {

REGISTER_COMPONENT(PlayerRaycaster);

Event PlayerRaycaster::OnTarget, PlayerRaycaster::OffTarget, PlayerRaycaster::OnBinoculars,
    PlayerRaycaster::OnMyHomeDoor, PlayerRaycaster::OnSeller, PlayerRaycaster::OnApple,
    PlayerRaycaster::OnSecretQuest, PlayerRaycaster::OnGlobus;
Ref<SceneObject> PlayerRaycaster::_findedItem;
Ref<Component> PlayerRaycaster::_findedNote;

bool HasComponentKind(const SceneObject& o, std::string_view typeName) {
    for (auto& c : o.Components())
        if (!c->IsDestroyPending() && c->TypeName() == typeName) return true;
    return false;
}

namespace {
Component* ComponentOfKind(const SceneObject& o, std::string_view typeName) {
    for (auto& c : o.Components())
        if (!c->IsDestroyPending() && c->TypeName() == typeName) return c.get();
    return nullptr;
}
}  // namespace

bool HasAnyComponentKind(const SceneObject& o, std::initializer_list<std::string_view> kinds) {
    for (auto k : kinds)
        if (HasComponentKind(o, k)) return true;
    return false;
}

void PlayerRaycaster::Reflect(Fields& f) {
    f("rayLength", rayLength);
    f("_layerMask", _layerMask);
}

void PlayerRaycaster::Awake() {
    _transform = &node();
    _hit = RaycastHit{};
    _findedItem = nullptr;
}

void PlayerRaycaster::Update() {
    Cast();
    // What he looks at, reported when it changes: the bot and the tests aim by it.
    SceneObject* now = _findedItem.Get();
    if (now != reported_.Get() || (!now && reportedSomething_)) {
        EventTrace::Emit("look_target", {{"name", now ? now->name : std::string()}});
        reported_ = now;
        reportedSomething_ = now != nullptr;
    }
}

void PlayerRaycaster::Cast() {
    Node* t = _transform ? _transform.Get() : &node();
    _ray = {t->Position(), t->Forward()};
    // Invisible volumes (floor areas, door checkers) never stand in the way of the look.
    if (!Physics::Raycast(_ray.origin, _ray.direction, _hit, rayLength, _layerMask,
                          QueryTriggerInteraction::Ignore)) {
        OffTarget.Raise();
        _findedItem = nullptr;
        return;
    }
    SceneObject* o = _hit.collider ? _hit.collider->gameObject() : nullptr;
    if (!o) {
        OffTarget.Raise();
        _findedItem = nullptr;
        return;
    }
    Classify(*o);
}

void PlayerRaycaster::Classify(SceneObject& o) {
    // First match wins; the event goes out before the object is recorded.
    auto target = [&](Event& ev, SceneObject* rec) {
        ev.Raise();
        _findedItem = rec;
    };
    static const std::string_view kPickups[] = {ConstNames::APPLE_TAG,      ConstNames::STICKY_BULLET_TAG,
                                                ConstNames::SOUND_TRAP_TAG, ConstNames::ELECTRO_TRAP_TAG,
                                                ConstNames::ICE_TRAP_TAG,   ConstNames::BATTERY_TAG};
    if (o.CompareTag(ConstNames::INVENTORY_OBJECT_TAG)) return target(OnTarget, &o);
    if (o.CompareTag(ConstNames::MAP_OBJECT_TAG)) {
        if (PlayerController::_objInHands.Get() == &o) return OffTarget.Raise();
        return target(OnTarget, &o);
    }
    if (o.CompareTag(ConstNames::DOOR_TAG)) {
        OnTarget.Raise();
        SceneObject* rec = o.GetComponent<Doors>() || !o.Parent() ? &o : o.Parent();
        if (o.GetComponent<DoorNextLevel>() || o.GetComponent<DoorVertical>()) rec = &o;
        _findedItem = rec;
        return;
    }
    if (o.CompareTag(ConstNames::BOLT_TAG)) return target(OnTarget, &o);
    if (o.CompareTag(ConstNames::ALIEN_LOCK_TAG)) return target(OnTarget, &o);
    if (o.CompareTag("Binoculars")) return target(OnBinoculars, &o);
    if (PlayerController::_playerController && PlayerController::_playerController->_myHomeDoor.Get() == &o)
        return target(OnMyHomeDoor, &o);
    if (Component* note = ComponentOfKind(o, "TheNote")) {
        target(OnTarget, &o);
        _findedNote = note;
        return;
    }
    if (o.CompareTag(ConstNames::SELLER_TAG)) return OnSeller.Raise();
    for (auto tag : kPickups)
        if (o.CompareTag(tag)) return target(OnTarget, &o);
    if (HasComponentKind(o, "SecretQuest")) return target(OnSecretQuest, &o);
    if (HasComponentKind(o, "GlobusHelper")) return target(OnGlobus, &o);
    if (HasAnyComponentKind(o, {"DoorNextLevel", "DoorVertical", "PortalBtn", "TurrelBtn", "Leverage",
                                "ElectricField", "Elevetor"}) ||
        o.CompareTag(ConstNames::LAB_PANEL_TAG))
        return target(OnTarget, &o);
    OffTarget.Raise();
    _findedItem = nullptr;
}

}  // namespace qm
