#pragma once
// A turret: turns toward the player inside its volume and, every 2 s with a clear line to
// him, fires a freezing projectile. Its wall button switches it; a shock stuns it.
#include <functional>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/physics/RaycastHit.h"

namespace qm {

class Node;
class SceneObject;

class Turrel : public Component {
    QM_COMPONENT(Turrel)
public:
    static constexpr const char* kCryoBulletPath = "Bullets/CryoBullet";

    std::string CryoBulletTemplate = kCryoBulletPath;  // resource path of its projectile
    Ref<Node> firePoint;                               // empty: its own node
    float lastFireTime = 0;
    float fireRate = 2;
    bool stuned = false;
    bool work = false;
    RaycastHit hit;
    float bulletImpulse = 1000;

    // The aiming ray goes through this so the firing runs without physics: the first object
    // hit from `from` along `direction` within `length`, or null.
    std::function<SceneObject*(Vector3 from, Vector3 direction, float length)> firstHit;

    void Reflect(Fields& f) override;
    void Start() override;
    void OnTriggerStay(Collider& other) override;

    void StunTurrel(float time);
    void SetWork(bool on);  // the button's switch

    // One aiming step at the player standing at `playerPosition`: turn, then fire if due.
    void Aim(Vector3 playerPosition);

private:
    void Shoot(Vector3 playerPosition);
    Routine Stun(float time);
    bool registered_ = false;
};

}  // namespace qm
