#include "game/weapons/Trap.h"

#include <cmath>
#include <string>

#include "game/enemies/CopController.h"
#include "game/enemies/EnemyController.h"
#include "game/foundation/ConstNames.h"
#include "game/foundation/Localization.h"
#include "game/foundation/Noise.h"
#include "game/foundation/PlayerBody.h"
#include "game/foundation/WorldSound.h"
#include "game/inventory/WeaponSupplies.h"
#include "game/services/Analitics.h"
#include "game/weapons/Bullet.h"
#include "game/world/WorldHud.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/EventTrace.h"
#include "platform/core/Fields.h"
#include "platform/core/LevelContext.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/ParticleSystem.h"

namespace qm {

REGISTER_COMPONENT(Trap);

Event Trap::onTrap;

namespace {

template <class E>
const char* NameOf(E value) {
    const EnumInfo* info = EnumRegistry::Find(typeid(E));
    return info ? info->NameOf(static_cast<int>(value)) : "?";
}

// "15", "4.5": the shortest form, as the pop-ups show seconds.
std::string Seconds(float s) {
    std::string text = std::to_string(s);
    text.erase(text.find_last_not_of('0') + 1);
    if (!text.empty() && text.back() == '.') text.pop_back();
    return text;
}

SceneObject* FindNamed(SceneObject& root, std::string_view name) {
    for (Node* child : root.node.Children()) {
        if (child->Owner().name == name) return &child->Owner();
        if (SceneObject* found = FindNamed(child->Owner(), name)) return found;
    }
    return nullptr;
}

}  // namespace

void Trap::Reflect(Fields& f) {
    f("whoSetTheTrap", whoSetTheTrap);
    f("trapType", trapType);
    f("trapStatus", trapStatus);
    f("trapChargeStatus", trapChargeStatus);
    f("timeToActivate", timeToActivate);
    f("frozenWorkTime", frozenWorkTime);
    f("stunWorkTime", stunWorkTime);
    f("warningSignal", warningSignal);
    f("trapSound", trapSound);
    f("detectRadius", detectRadius);
}

void Trap::Start() {
    SceneObject& self = *gameObject();
    animator = self.GetComponent<Animator>();
    // The detection sphere is the trap's trigger sphere (its solid collider is another).
    for (SphereCollider* sphere : self.GetComponents<SphereCollider>())
        if (sphere->isTrigger) {
            attachedTrigger = sphere;
            break;
        }
    if (!attachedTrigger)
        Log::Error("Trap " + self.name +
                   ": no trigger SphereCollider to watch with; add one (isTrigger true)");
    if (trapType == TrapType::SoundTrap) {
        horn_ = FindNamed(self, kHornName);
        if (horn_) startRuporPos = horn_->node.LocalPosition();
    } else {
        for (Node* child : self.node.Children())
            if (child->Owner().GetComponentInChildren<ParticleSystem>(true)) {
                _particleSystem = &child->Owner();
                break;
            }
        ShowEffect(false);
    }
    DetectRadius(detectRadius);
}

void Trap::LateUpdate() {
    // Always upright (touching the pose only when it tilted, so physics is not told every frame).
    const Quaternion r = node().Rotation();
    if (std::abs(r.x) + std::abs(r.y) + std::abs(r.z) > 1e-6f) node().SetRotation(Quaternion::Identity());
    if (trapType == TrapType::SoundTrap && animator)
        animator->SetBool("Activate", trapStatus == TrapStatus::active);
}

void Trap::DetectRadius(float radius) {
    detectRadius = radius;
    if (!attachedTrigger) return;
    attachedTrigger->radius = radius;
    attachedTrigger->Refresh();
}

bool Trap::inPlayerHands() const {
    return node().Parent() != nullptr;
}

bool Trap::OfInterest(const Collider& other) const {
    // A volume of theirs (the neighbour's hearing, the officer's stop volume) is no body.
    return !other.isTrigger &&
           (other.CompareTag(ConstNames::PLAYER_TAG) || other.CompareTag(ConstNames::COP_TAG) ||
            other.CompareTag(ConstNames::ENEMY_TAG));
}

// ---- placing and taking ---------------------------------------------------------------

void Trap::StartThisTrap(WhoSetTheTrap who) {
    whoSetTheTrap = who;
    StopRoutine(arming_);
    arming_ = StartRoutine(Arming());
}

Routine Trap::Arming() {
    co_await WaitSeconds(kArmingSeconds);
    trapStatus = TrapStatus::active;
    if (trapChargeStatus != TrapChargeStatus::discharged && animator) animator->SetBool("Activate", true);
    if (whoSetTheTrap == WhoSetTheTrap::enemy) SetCharge(TrapChargeStatus::charged, "armed");
    Emit("trap_armed");
}

void Trap::ArmForEnemy() {
    StopRoutine(arming_);
    whoSetTheTrap = WhoSetTheTrap::enemy;
    trapStatus = TrapStatus::active;
    SetCharge(TrapChargeStatus::charged, "armed");
    Emit("trap_armed");
}

void Trap::Rearm() {
    if (trapStatus == TrapStatus::active) return;
    trapStatus = TrapStatus::active;
    Emit("trap_armed");
}

void Trap::StopThisTrap() {
    StopAllRoutines();  // an arming delay or a work in progress is abandoned
    if (horn_) horn_->node.SetLocalPosition(startRuporPos);
    Disarm("taken");
}

// Back to rest: not active, nothing counted, effects off, the player given back.
void Trap::Disarm(const char* cause) {
    const bool wasActive = trapStatus == TrapStatus::active || worked;
    trapStatus = TrapStatus::notActive;
    worked = false;
    timeFromDetected = 0;
    inTriggerCounter = 0;
    SetWarning(false);
    if (animator) {
        animator->SetBool("Activate", false);
        animator->SetBool("Worked", false);
    }
    ShowEffect(false);
    playerOnTrap = copOnTrap = enemyOnTrap = false;
    enemyHolds_ = 0;
    copHeld_ = false;
    if (wasActive)
        EventTrace::Emit("trap_disarmed",
                         {{"name", gameObject()->name}, {"kind", NameOf(trapType)}, {"cause", cause}});
}

// ---- charge -------------------------------------------------------------------------

void Trap::SetCharge(TrapChargeStatus charge, const char* cause) {
    if (charge == trapChargeStatus) return;
    trapChargeStatus = charge;
    EventTrace::Emit("trap_charge", {{"name", gameObject()->name},
                                     {"kind", NameOf(trapType)},
                                     {"charge", NameOf(charge)},
                                     {"cause", cause}});
}

void Trap::Recharge() {
    WeaponSupplies* supplies = Context().GetOrNull<WeaponSupplies>();
    if (!supplies || !supplies->HasBattery()) {
        WorldHud::Popup("NO_BATTERIES");
        return;
    }
    if (trapChargeStatus != TrapChargeStatus::discharged) return;  // nothing consumed
    if (!supplies->UseBattery()) return;
    SetCharge(TrapChargeStatus::charged, "battery");  // the look ray's next pass shows the button for it
}

// ---- the sphere ---------------------------------------------------------------------

void Trap::OnTriggerEnter(Collider& other) {
    if (trapStatus != TrapStatus::active) return;
    if (OfInterest(other)) {
        if (inTriggerCounter < 0) {
            inTriggerCounter = 1;
            timeFromDetected = 0;
        } else {
            if (inTriggerCounter == 0) timeFromDetected = 0;
            ++inTriggerCounter;
        }
        Analitics::TrapEvent("trap_detect");
        return;
    }
    auto* bullet = other.gameObject() ? other.gameObject()->GetComponent<Bullet>() : nullptr;
    if (!bullet || !bullet->IsShockBullet()) return;
    if (trapType != TrapType::ElectroTrap) {
        SetCharge(TrapChargeStatus::discharged, "shock");
    } else if (trapChargeStatus == TrapChargeStatus::discharged) {
        SetCharge(TrapChargeStatus::charged, "shock");
    } else {
        SetCharge(TrapChargeStatus::doublePower, "shock");
        DetectRadius(kDoublePowerRadius);  // for the rest of its life
    }
}

void Trap::OnTriggerExit(Collider& other) {
    if (trapStatus != TrapStatus::active || !OfInterest(other)) return;
    if (inTriggerCounter < 0) {
        inTriggerCounter = -1;
        return;
    }
    const bool last = inTriggerCounter == 1;
    --inTriggerCounter;
    if (!last) return;
    timeFromDetected = 0;
    SetWarning(false);
    copOnTrap = enemyOnTrap = false;
}

void Trap::OnTriggerStay(Collider& other) {
    if (inPlayerHands() || trapStatus != TrapStatus::active ||
        trapChargeStatus == TrapChargeStatus::discharged || !OfInterest(other))
        return;
    timeFromDetected += Time::deltaTime;
    if (timeFromDetected <= timeToActivate) {
        if (!worked) {
            Play(warningSignal);
            SetWarning(true);
        }
        return;
    }
    if (!worked) {
        onTrap.Raise();
        EventTrace::Emit("trap_fired", {{"name", gameObject()->name},
                                        {"kind", NameOf(trapType)},
                                        {"by", NameOf(whoSetTheTrap)},
                                        {"body", other.gameObject()->tag}});
        worked = true;
        work_ = StartRoutine(Work());
    }
    if (trapType != TrapType::SoundTrap) Catch(*other.gameObject());
    timeFromDetected = 0;
}

void Trap::SetWarning(bool on) {
    if (on == warning_) return;
    warning_ = on;
    if (animator) animator->SetBool("Warning", on);
    if (on) Emit("trap_warning");
}

void Trap::Catch(SceneObject& body) {
    const bool cryo = trapType == TrapType::CryoTrap;
    const std::string work = Seconds(cryo ? frozenWorkTime : stunWorkTime);
    auto caught = [&](const char* who) {
        EventTrace::Emit("trap_caught",
                         {{"name", gameObject()->name}, {"kind", NameOf(trapType)}, {"who", who}});
    };
    if (body.CompareTag(ConstNames::PLAYER_TAG)) {
        if (playerOnTrap) return;
        playerOnTrap = true;
        SetCharge(TrapChargeStatus::discharged, "caught");
        caught("player");
        // His own routine blocks the controls and the screen, says so and gives them back.
        if (PlayerBody* player = Context().GetOrNull<PlayerBody>()) {
            if (cryo)
                player->FreezeFor(frozenWorkTime);
            else
                player->ShockFor(stunWorkTime);
        }
    } else if (body.CompareTag(ConstNames::ENEMY_TAG)) {
        if (enemyOnTrap) return;
        enemyOnTrap = true;
        caught("neighbor");
        WorldHud::PopupText(Localization::Get(cryo ? "HIT_ENEMY_FROZEN_P1" : "HIT_ENEMY_STUN_P1") + work +
                            Localization::Get("HIT_ENEMY_P2"));
    } else if (body.CompareTag(ConstNames::COP_TAG)) {
        if (copOnTrap) return;
        copOnTrap = true;
        caught("policeman");
        WorldHud::PopupText(Localization::Get(cryo ? "HIT_POLICE_FROZEN_P1" : "HIT_POLICE_STUN_P1") + work +
                            Localization::Get("HIT_ENEMY_P2"));
    }
}

// ---- working ------------------------------------------------------------------------

Routine Trap::Work() {
    ShowEffect(true);
    Analitics::TrapEvent("trap_action");
    if (animator) animator->SetBool("Worked", true);
    const float start = Time::time;
    const float workTime = trapType == TrapType::ElectroTrap ? stunWorkTime : frozenWorkTime;
    const bool cryo = trapType == TrapType::CryoTrap;
    while (Time::time - start < workTime) {
        const float remaining = workTime - (Time::time - start);
        if (trapType == TrapType::SoundTrap) {
            Play(trapSound);
            ReportNoise(Context(), node().Position(), 3, NoiseSource::Trap);  // every frame it blares
        } else {
            // Each catch is held for what is left of the work, not again every frame: that
            // would stack the officer's routines and restart the neighbour's state 60 times a
            // second. The neighbour is held a second time on the next frame, so that what he
            // goes back to afterwards is the paralysis (he stands), never the chase.
            if (enemyOnTrap && enemyHolds_ < 2) {
                ++enemyHolds_;
                SetCharge(TrapChargeStatus::discharged, "caught");
                if (EnemyController* enemy = EnemyController::Instance)
                    enemy->ParalyzedFromTrap(cryo ? ParalyzedType::Freezed : ParalyzedType::Shocked,
                                             remaining);
            }
            if (copOnTrap && !copHeld_) {
                copHeld_ = true;
                if (cryo) SetCharge(TrapChargeStatus::discharged, "caught");
                if (CopController* cop = CopController::copController)
                    cop->ParallizedFromTrap(cryo ? "Freeze" : "Shock", remaining);
            }
            if (playerOnTrap && !cryo && Time::frameCount % 3 == 0)
                if (PlayerBody* player = Context().GetOrNull<PlayerBody>())
                    if (Node* body = player->BodyNode())
                        body->SetPosition(body->Position() + Vector3{0, kJitterHeight, 0});
        }
        co_await NextFrame();
    }
    if (trapType != TrapType::CryoTrap) SetCharge(TrapChargeStatus::discharged, "spent");
    Disarm("spent");
}

void Trap::ShowEffect(bool shown) {
    if (_particleSystem) _particleSystem->SetActive(shown);
}

void Trap::Emit(const char* event) const {
    EventTrace::Emit(event, {{"name", gameObject()->name},
                             {"kind", NameOf(trapType)},
                             {"by", NameOf(whoSetTheTrap)},
                             {"charge", NameOf(trapChargeStatus)}});
}

void Trap::Play(const std::string& clip) const {
    if (clip.empty()) return;
    // From the trap itself; a sound still playing there drops the next one, so the blare
    // repeats back to back rather than piling up.
    AudioSource& source = WorldSound::SourceOf(*gameObject());
    if (source.IsPlaying()) return;
    WorldSound::PlayOneShot(source, clip);
}

}  // namespace qm
