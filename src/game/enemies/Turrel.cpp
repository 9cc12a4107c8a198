#include "game/enemies/Turrel.h"

#include "game/foundation/ConstNames.h"
#include "game/foundation/PlayerBody.h"
#include "game/foundation/WorldSound.h"
#include "game/services/Analitics.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/EventTrace.h"
#include "platform/core/Fields.h"
#include "platform/core/Layers.h"
#include "platform/core/LevelContext.h"
#include "platform/core/Log.h"
#include "platform/core/Node.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/io/SceneFile.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"

namespace qm {

REGISTER_COMPONENT(Turrel);

namespace {
constexpr float kRayLength = 30;
constexpr float kTurnRate = 5;
}  // namespace

void Turrel::Reflect(Fields& f) {
    f("CryoBulletTemplate", CryoBulletTemplate);
    f("firePoint", firePoint);
    f("fireRate", fireRate);
    f("work", work);
    f("bulletImpulse", bulletImpulse);
}

void Turrel::Start() {
    lastFireTime = 0;
    if (!firePoint) firePoint = &node();
}

void Turrel::SetWork(bool on) {
    if (work == on) return;
    work = on;
    EventTrace::Emit("turret_switch", {{"name", gameObject()->name}, {"on", work}});
}

void Turrel::OnTriggerStay(Collider& other) {
    if (!work || stuned) return;
    if (!other.gameObject()->CompareTag(ConstNames::PLAYER_TAG)) return;
    PlayerBody* body = Context().GetOrNull<PlayerBody>();
    if (body && body->Frozen()) return;
    Aim(other.gameObject()->node.Position());
}

void Turrel::Aim(Vector3 playerPosition) {
    Vector3 flat = playerPosition - node().Position();
    flat.y = 0;
    if (flat.SqrMagnitude() > 1e-6f)
        node().SetRotation(Quaternion::Slerp(node().Rotation(), Quaternion::LookRotation(flat),
                                             kTurnRate * Time::deltaTime));
    Shoot(playerPosition);
}

void Turrel::Shoot(Vector3 playerPosition) {
    Node& muzzle = firePoint ? *firePoint : node();
    Vector3 from = muzzle.Position();
    Vector3 direction = (playerPosition - from).Normalized();
    if (Time::time - lastFireTime <= fireRate) return;
    lastFireTime = Time::time;  // a blocked line restarts the count as well
    SceneObject* first = nullptr;
    if (firstHit) {
        first = firstHit(from, direction, kRayLength);
    } else if (Physics::Raycast(from, direction, hit, kRayLength,
                                LayerMask::GetMask({"PlayerLayer", "Default"}),
                                QueryTriggerInteraction::Ignore)) {
        first = hit.gameObject;
    }
    if (!first || !first->CompareTag(ConstNames::PLAYER_TAG)) return;
    SceneObject* bullet = InstantiateResource(CryoBulletTemplate, from, Quaternion::Identity());
    if (!bullet) {
        Log::Error("Turrel " + gameObject()->name + ": no projectile template \"" + CryoBulletTemplate +
                   "\"; set CryoBulletTemplate to a resource path such as Bullets/CryoBullet");
        return;
    }
    if (auto* rb = bullet->GetComponent<Rigidbody>())
        rb->AddForce(direction * bulletImpulse, ForceMode::Impulse);
    if (auto* sound = bullet->GetComponent<AudioSource>()) WorldSound::Play(*sound);
    Analitics::EnemyActionEvent("turret_frz");
    EventTrace::Emit("turret_fire", {{"name", gameObject()->name}, {"direction", direction}});
}

void Turrel::StunTurrel(float time) {
    if (stuned) return;
    StartRoutine(Stun(time));
}

Routine Turrel::Stun(float time) {
    stuned = true;
    EventTrace::Emit("turret_stun", {{"name", gameObject()->name}, {"stunned", true}, {"seconds", time}});
    co_await WaitSeconds(time);
    stuned = false;
    EventTrace::Emit("turret_stun", {{"name", gameObject()->name}, {"stunned", false}, {"seconds", time}});
}

}  // namespace qm
