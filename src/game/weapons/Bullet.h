#pragma once
// A projectile: a cryo bolt (tagged "Bullet") or a shock spark (anything else). What it
// hits decides what happens; then it bursts into its impact effect and goes.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace qm {

class Bullet : public Component {
    QM_COMPONENT(Bullet)
public:
    static constexpr const char* kCryoTag = "Bullet";
    static constexpr float kPlayerFreezeSeconds = 8;
    static constexpr float kTurretStunSeconds = 5;
    static constexpr float kFieldOffSeconds = 15;

    bool isCryoBullet = false, isShockBullet = false;
    std::string impactEffect;  // template resource path of the burst it leaves
    float lifeTime = 5;        // a shot into the sky goes after this long
    // Whoever fired it (the player's body): its colliders are not hit. Empty for a turret's.
    Ref<SceneObject> shooter;

    void Reflect(Fields& f) override;
    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void OnTriggerEnter(Collider& other) override;

    bool IsCryoBullet() const { return isCryoBullet; }
    bool IsShockBullet() const { return isShockBullet; }

private:
    void Hit(SceneObject& target, const char* effect);
    void Burst();
    bool done_ = false;
    bool swept_ = false;
    Vector3 last_;  // where the last physics step left it
};

}  // namespace qm
