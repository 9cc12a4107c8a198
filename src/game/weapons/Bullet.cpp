#include "game/weapons/Bullet.h"

#include "game/enemies/CopController.h"
#include "game/enemies/EnemyController.h"
#include "game/enemies/ProbeAI.h"
#include "game/enemies/SellerHelper.h"
#include "game/enemies/Turrel.h"
#include "game/foundation/ConstNames.h"
#include "game/foundation/PlayerBody.h"
#include "game/services/Analitics.h"
#include "game/weapons/Blaster.h"
#include "game/weapons/Shocker.h"
#include "game/weapons/WeaponAim.h"
#include "game/world/AlienLock.h"
#include "game/world/ElectricField.h"
#include "game/world/ElectronicLockHelper.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/EventTrace.h"
#include "platform/core/Fields.h"
#include "platform/core/LevelContext.h"
#include "platform/core/SceneObject.h"
#include "platform/io/SceneFile.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"

namespace qm {

REGISTER_COMPONENT(Bullet);

namespace {
constexpr float kImpactSeconds = 1;  // how long the burst stays
// What the line flown is checked against: not the invisible blockers the aim looks through.
constexpr int kSweepMask = Physics::DefaultRaycastLayers & ~(1 << WeaponAim::kIgnoredLayer);
}  // namespace

void Bullet::Reflect(Fields& f) {
    f("impactEffect", impactEffect);
    f("lifeTime", lifeTime);
}

void Bullet::Awake() {
    // Exactly one kind, by tag.
    isCryoBullet = gameObject()->CompareTag(kCryoTag);
    isShockBullet = !isCryoBullet;
}

void Bullet::Start() {
    if (lifeTime > 0) gameObject()->GetEngine().Destroy(gameObject(), lifeTime);
}

// A fast bolt moves further in a step than a wall is thick: the line it travelled is
// checked for what its volume may have jumped over.
void Bullet::FixedUpdate() {
    const Vector3 now = node().Position();
    if (swept_ && !done_ && (now - last_).SqrMagnitude() > 1e-8f) {
        RaycastHit hit;
        if (Physics::Linecast(last_, now, hit, kSweepMask, QueryTriggerInteraction::Ignore) && hit.collider) {
            OnTriggerEnter(*hit.collider);
        }
    }
    swept_ = true;
    last_ = now;
}

void Bullet::OnTriggerEnter(Collider& other) {
    SceneObject* target = other.gameObject();
    if (done_ || !target) return;
    if (SceneObject* from = shooter.Get(); from && (target == from || target->node.IsChildOf(&from->node)))
        return;
    const char* effect = "none";
    if (target->CompareTag(ConstNames::PLAYER_TAG) && isCryoBullet) {
        if (PlayerBody* player = Context().GetOrNull<PlayerBody>()) player->FreezeFor(kPlayerFreezeSeconds);
        Analitics::EnemyEffectEvent("turret_frz");
        effect = "player_frozen";
    }
    const bool frozePlayer = effect != std::string_view("none");
    // The gadgets themselves and volumes (a trap's sphere, a door's passage) let it through.
    if (target->GetComponentInParent<Blaster>() || target->GetComponentInParent<Shocker>() ||
        other.isTrigger) {
        if (frozePlayer)
            EventTrace::Emit("projectile_hit",
                             {{"kind", "cryo"}, {"target", target->name}, {"effect", effect}});
        return;
    }
    Hit(*target, effect);
    Burst();
}

void Bullet::Hit(SceneObject& target, const char* effect) {
    if (target.CompareTag(ConstNames::SELLER_TAG) && isCryoBullet) {
        if (auto* seller = target.GetComponentInParent<SellerHelper>()) {
            seller->BlasterShooted();
            effect = "seller_frozen";
        }
    }
    if (auto* cop = target.GetComponent<CopController>()) {
        if (isCryoBullet)
            cop->BlasterShooted();
        else
            cop->ParalyzedCorStart("Shock");
        effect = isCryoBullet ? "cop_frozen" : "cop_shocked";
    }
    if (auto* neighbour = target.GetComponentInParent<EnemyController>()) {
        neighbour->HitByProjectile(isShockBullet, node().Position());
        effect = isCryoBullet ? "neighbor_frozen" : "neighbor_shocked";
    }
    if (target.CompareTag("Drone"))
        if (auto* drone = target.GetComponentInParent<ProbeAI>()) {
            drone->ParalizeDrone({0, 0, 1});
            effect = "drone";
        }
    if (target.CompareTag("Turrel") && isShockBullet)
        if (auto* turret = target.GetComponentInParent<Turrel>()) {
            turret->StunTurrel(kTurretStunSeconds);
            effect = "turret_stunned";
        }
    if (isShockBullet) {
        if (auto* lock = target.GetComponent<ElectronicLockHelper>()) {
            lock->OpenLock();
            effect = "electronic_lock";
        }
        if (auto* field = target.GetComponent<ElectricField>()) {
            field->TurnOffFieldForTime(kFieldOffSeconds);
            effect = "field_down";
        }
        if (auto* lock = target.GetComponent<AlienLock>()) {
            lock->OpenDoorShocker();
            effect = "alien_lock";
        }
    }
    EventTrace::Emit(
        "projectile_hit",
        {{"kind", isCryoBullet ? "cryo" : "shock"}, {"target", target.name}, {"effect", effect}});
}

void Bullet::Burst() {
    done_ = true;
    if (!impactEffect.empty())
        if (SceneObject* burst = InstantiateResource(impactEffect, node().Position(), node().Rotation()))
            burst->GetEngine().Destroy(burst, kImpactSeconds);
    gameObject()->GetEngine().Destroy(gameObject());
}

}  // namespace qm
