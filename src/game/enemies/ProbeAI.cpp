#include "game/enemies/ProbeAI.h"

#include "game/enemies/HitPopup.h"
#include "game/enemies/LampBlink.h"
#include "game/foundation/Alarms.h"
#include "game/foundation/Noise.h"
#include "game/foundation/PlayerBody.h"
#include "game/foundation/PlayerData.h"
#include "game/foundation/SettingsMy.h"
#include "game/foundation/WorldSound.h"
#include "game/services/Analitics.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/EventTrace.h"
#include "platform/core/Fields.h"
#include "platform/core/Layers.h"
#include "platform/core/LevelContext.h"
#include "platform/core/Log.h"
#include "platform/core/Node.h"
#include "platform/core/Random.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/navigation/NavAgent.h"
#include "platform/physics/Physics.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"

namespace qm {

REGISTER_COMPONENT(ProbeAI);

namespace {

constexpr float kSightHeight = 2;    // the sight line leaves this far above the body
constexpr float kTurnHeight = 1.5f;  // and the turn toward a target from this far
constexpr float kNear = 2;           // a patrol point or the player this near is reached
constexpr float kSightTime = 3;
constexpr float kRecoverTime = 2;
constexpr float kPatrolTurnSpeed = 160;
const Color kAlarmColor{1, 0, 0, 1};

}  // namespace

void ProbeAI::Reflect(Fields& f) {
    f("particleParalize", particleParalize);
    f("agent", agent);
    f("player", player);
    f("speed", speed);
    f("movePoints", movePoints);
    f("agroDistance", agroDistance);
    f("enemyAiMask", enemyAiMask);
    f("podeLight", podeLight);
    f("clipRed", clipRed);
    f("audioSource", audioSource);
    f("body", body);
    f("droneAudio", droneAudio);
    f("clips", clips);
    f("stunTime", stunTime);
}

void ProbeAI::Awake() {
    droneState = ProbeState::Work;
}

void ProbeAI::Start() {
    if (particleParalize) particleParalize->Stop();
    if (!agent) agent = gameObject()->GetComponent<NavAgent>();
    if (agent) agent->autoBraking = false;
    if (!audioSource) audioSource = gameObject()->GetComponent<AudioSource>();
    if (!body) body = gameObject();
    if (!anim && body) anim = body->GetComponent<Animator>();
    if (anim) anim->SetEnabled(false);
    if (enemyAiMask == 0) enemyAiMask = LayerMask::GetMask({"Default", "Obstacles"});
    if (podeLight) defaultColor = podeLight->color;
    curSpeed_ = speed;
    std::erase_if(movePoints, [](const Ref<Node>& p) { return !p; });
    if (movePoints.size() < 2) {
        // The next point is drawn among the others: with fewer than two it only watches.
        Log::Error("ProbeAI " + gameObject()->name +
                   ": needs at least two movePoints to patrol; give it a second point. It hovers in place.");
    } else {
        curPoint = Random::Range(0, static_cast<int>(movePoints.size()));
    }
    followPath_ = StartRoutine(FollowPath());
    droneSounds_ = StartRoutine(DroneSounds());
    EventTrace::Emit("drone_state", {{"name", gameObject()->name}, {"state", "Patrol"}});
}

Vector3 ProbeAI::PlayerPosition() const {
    if (player) return player->node.Position();
    if (PlayerBody* b = Context().GetOrNull<PlayerBody>())
        if (Node* n = b->BodyNode()) return n->Position();
    return PlayerData::_playerPosition;
}

bool ProbeAI::CanSeePlayer() const {
    if (KnockedOut()) return false;
    if (!player && !Context().GetOrNull<PlayerBody>()) return false;
    Vector3 from = (body ? body->node.Position() : node().Position());
    Vector3 target = PlayerPosition();
    if (Vector3::Distance(from, target) >= agroDistance) return false;
    Vector3 eye = from + Vector3{0, kSightHeight, 0};
    if (lineBlocked) return !lineBlocked(eye, target);
    return !Physics::Linecast(eye, target, enemyAiMask, QueryTriggerInteraction::Ignore);
}

void ProbeAI::Update() {
    if (audioSource && !SettingsMy::Sounds()) audioSource->Stop();
    if (alarmed_ && podeLight)
        LampBlink::Show(podeLight->gameObject()->GetComponent<MeshRenderer>(), podeLight.Get(),
                        podeLight->color, 1, LampBlink::Lit(LampPattern::Alarm, Time::time - alarmSince_));
    if (KnockedOut()) return;
    if (!movePoints.empty() && curPoint < static_cast<int>(movePoints.size()) && movePoints[curPoint])
        distanceToMovePoint = Vector3::Distance(node().Position(), movePoints[curPoint]->Position());
    if (!CanSeePlayer()) {
        agro = false;
        timing = false;
        return;
    }
    if (time > 0)
        time -= Time::deltaTime;
    else
        timing = true;
}

void ProbeAI::RotateToTarget(Vector3 target) {
    if (KnockedOut() || !body) return;
    Node& b = body->node;
    Vector3 along = target - (b.Position() + Vector3{0, kTurnHeight, 0});
    if (along.SqrMagnitude() < 1e-6f) return;
    b.SetRotation(Quaternion::Slerp(b.Rotation(), Quaternion::LookRotation(along), 3 * Time::deltaTime));
}

void ProbeAI::SetLamp(Color c) {
    if (!podeLight) return;
    podeLight->color = c;
    if (!podeLight->Enabled()) podeLight->SetEnabled(true);  // out of a blink's dark beat
    // The lamp's own bulb, when it has one, shows the colour too.
    if (auto* bulb = podeLight->gameObject()->GetComponent<MeshRenderer>()) {
        bulb->GetMaterial().color = c;
        bulb->GetMaterial().emissionColor = c;
    }
}

void ProbeAI::SwitchToDefault() {
    SetLamp(defaultColor);
    if (audioSource) {
        audioSource->loop = false;
        audioSource->Stop();
    }
    curSpeed_ = speed;
    if (body && body.Get() != gameObject())
        body->node.SetLocalRotation(
            Quaternion::Slerp(body->node.LocalRotation(), Quaternion::Identity(), 3 * Time::deltaTime));
}

void ProbeAI::Fly(Vector3 target, float atSpeed) {
    if (flyTo) return flyTo(target, atSpeed);
    if (agent) {
        agent->speed = atSpeed;
        agent->isStopped = atSpeed <= 0;
        if (Vector3::Distance(agent->Destination(), target) > 0.1f || !agent->HasPath())
            agent->SetDestination(target);
        path = agent->Path().corners;
        return;
    }
    // No agent: straight flight at its own height.
    Vector3 here = node().Position();
    Vector3 to{target.x, here.y, target.z};
    node().SetPosition(Vector3::MoveTowards(here, to, atSpeed * Time::deltaTime));
}

Routine ProbeAI::FollowPath() {
    bool patrols = movePoints.size() >= 2;
    Vector3 target = patrols ? movePoints[curPoint]->Position() : node().Position();
    while (true) {
        Fly(target, stopped_ ? 0 : curSpeed_);
        bool sees = CanSeePlayer();
        Vector3 playerAt = PlayerPosition();
        if (sees) {
            RotateToTarget(playerAt);
            if (!agro) EventTrace::Emit("drone_state", {{"name", gameObject()->name}, {"state", "Sighting"}});
            agro = true;
            curSpeed_ = 0;
            if (timing) StartRoutine(RedSignal());
        } else {
            if (agro || alarmed_)
                EventTrace::Emit("drone_state", {{"name", gameObject()->name}, {"state", "Patrol"}});
            if (patrols) target = movePoints[curPoint]->Position();
            agro = false;
            alarmed_ = false;
            curSpeed_ = speed;
            SetLamp(defaultColor);
            time = kSightTime;
            if (agent) agent->angularSpeed = kPatrolTurnSpeed;
            SwitchToDefault();
            wasVibro = false;
        }
        Vector3 here = node().Position();
        if (patrols && !agro && Vector3::Distance(here, movePoints[curPoint]->Position()) < kNear) {
            int r = Random::Range(0, static_cast<int>(movePoints.size()) - 1);
            curRandomPoint = r;
            curPoint = r == curPoint ? r + 1 : r;
            target = movePoints[curPoint]->Position();
        } else if (agro && Vector3::Distance(here, playerAt) < kNear) {
            heading = playerAt - here + Vector3{0, kSightHeight, 0};
            float length = heading.Magnitude();
            if (length > 1e-4f) {
                diraction = heading / length;
                lookRotation = Quaternion::LookRotation(diraction);
                node().SetRotation(Quaternion::Slerp(node().Rotation(), lookRotation, 12 * Time::deltaTime));
            }
            stopped_ = true;
            Fly(target, 0);
            while (Vector3::Distance(node().Position(), PlayerPosition()) < kNear) co_await NextFrame();
            if (!KnockedOut()) stopped_ = false;
            co_await NextFrame();
        }
        co_await NextFrame();
    }
}

Routine ProbeAI::RedSignal() {
    if (KnockedOut()) co_return;
    Analitics::EnemyActionEvent("drone_snd");
    SetLamp(kAlarmColor);
    if (!alarmed_) {
        alarmed_ = true;
        alarmSince_ = Time::time;
        EventTrace::Emit("drone_state", {{"name", gameObject()->name}, {"state", "Alarm"}});
        Alarms::Raise(*gameObject(), AlarmSource::Drone);
    }
    if (audioSource && !clipRed.empty() && SettingsMy::Sounds()) {
        audioSource->loop = true;
        if (!audioSource->IsPlaying()) {
            audioSource->SetClip(clipRed);
            WorldSound::Play(*audioSource);
        }
    }
    if (SettingsMy::Vibration() && !wasVibro) {
        wasVibro = true;
        EventTrace::Emit("vibrate", {{"by", gameObject()->name}});
    }
    Vector3 at = PlayerPosition();
    ReportNoise(Context(), at, 3, NoiseSource::Drone);
}

Routine ProbeAI::DroneSounds() {
    while (true) {
        if (droneAudio && !clips.empty() && SettingsMy::Sounds())
            WorldSound::PlayOneShot(*droneAudio, clips[Random::Range(0, static_cast<int>(clips.size()))]);
        co_await WaitSeconds(Random::Range(4.0f, 8.0f));
    }
}

void ProbeAI::ParalizeDrone(Vector3 /*direction*/) {
    if (KnockedOut()) return;  // a second hit while it is down does nothing
    StartRoutine(Paralized());
}

Routine ProbeAI::Paralized() {
    ShowHitPopup("HIT_DRONE_P1", stunTime);
    Analitics::EffectSHKEvent("drone_snd");
    StopRoutine(droneSounds_);
    onPoralize = &node();
    droneState = ProbeState::Paralize;
    agro = false;
    alarmed_ = false;
    stopped_ = true;
    Fly(node().Position(), 0);
    SwitchToDefault();
    EventTrace::Emit("drone_state", {{"name", gameObject()->name}, {"state", "KnockedOut"}});
    if (anim) {
        anim->SetEnabled(true);
        anim->Play("DroneCrash");
    }
    if (particleParalize) particleParalize->Play();
    co_await WaitSeconds(stunTime);
    droneState = ProbeState::Work;
    if (particleParalize) particleParalize->Stop();
    if (anim) anim->Play("DroneReload");
    EventTrace::Emit("drone_state", {{"name", gameObject()->name}, {"state", "Recovering"}});
    co_await WaitSeconds(kRecoverTime);
    droneSounds_ = StartRoutine(DroneSounds());
    if (anim) anim->SetEnabled(false);
    stopped_ = false;
    curSpeed_ = speed;
    EventTrace::Emit("drone_state", {{"name", gameObject()->name}, {"state", "Patrol"}});
}

}  // namespace qm
