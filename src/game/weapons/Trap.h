#pragma once
// A trap the player carries and places (sound, cryo, electro), or one the enemy set. Placed,
// it arms itself after 2 s and watches a sphere for the player, the officer and the
// neighbour; once bodies have stayed inside long enough it fires, works for a while, and
// goes flat. Batteries and shock projectiles charge it again.
#include <memory>
#include <string>

#include "game/foundation/Chargeable.h"
#include "game/foundation/Enums.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace qm {

class Animator;
class AudioClip;
class SphereCollider;

class Trap : public Component, public Chargeable {
    QM_COMPONENT(Trap)
public:
    static constexpr float kArmingSeconds = 2;
    static constexpr float kDoublePowerRadius = 4.5f;
    static constexpr float kJitterHeight = 0.2f;  // the shocked player's lift, every third frame
    static constexpr const char* kHornName = "Cube.002_Cube.004";

    WhoSetTheTrap whoSetTheTrap = WhoSetTheTrap::player;
    TrapType trapType = TrapType::SoundTrap;
    TrapStatus trapStatus = TrapStatus::notActive;
    TrapChargeStatus trapChargeStatus = TrapChargeStatus::charged;
    float timeToActivate = 1;
    float frozenWorkTime = 15;  // sound and cryo traps' work, and the freeze
    float stunWorkTime = 10;    // the electro trap's work, and the shock
    bool worked = false;
    std::string warningSignal;  // sound resource paths
    std::string trapSound;
    Ref<Animator> animator;
    float detectRadius = 3;
    Ref<SphereCollider> attachedTrigger;
    float timeFromDetected = 0;
    int inTriggerCounter = 0;
    Vector3 startRuporPos;
    Ref<SceneObject> _particleSystem;
    bool playerOnTrap = false, copOnTrap = false, enemyOnTrap = false;

    // Raised each time a trap fires.
    static Event onTrap;

    void Reflect(Fields& f) override;
    void Start() override;
    void LateUpdate() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerStay(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

    float DetectRadius() const { return detectRadius; }
    void DetectRadius(float radius);
    // Held by the player: placed traps have no parent.
    bool inPlayerHands() const;

    // Placed by `who`: armed after 2 s.
    void StartThisTrap(WhoSetTheTrap who);
    // Taken into the hand: disarmed at once, whatever it was doing.
    void StopThisTrap();
    // A battery from the inventory charges a flat trap ("NO_BATTERIES" without one).
    void Recharge();

    // Chargeable
    TrapChargeStatus ChargeStatus() const override { return trapChargeStatus; }
    TrapStatus Status() const override { return trapStatus; }
    WhoSetTheTrap SetBy() const override { return whoSetTheTrap; }
    void ArmForEnemy() override;
    void Rearm() override;

private:
    Routine Arming();
    Routine Work();
    void SetCharge(TrapChargeStatus charge, const char* cause);
    void SetWarning(bool on);
    void Catch(SceneObject& body);
    void Disarm(const char* cause);
    void ShowEffect(bool shown);
    void Emit(const char* event) const;
    void Play(const std::string& clip) const;
    bool OfInterest(const Collider& other) const;

    Ref<SceneObject> horn_;
    RoutineHandle arming_, work_;
    bool warning_ = false;
    // What the current work has already done to the caught enemies.
    int enemyHolds_ = 0;
    bool copHeld_ = false;
};

}  // namespace qm
