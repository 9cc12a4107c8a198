#include "game/enemies/AlienProbe.h"

#include "game/enemies/EnemyPoints.h"
#include "game/enemies/LampBlink.h"
#include "game/foundation/Alarms.h"
#include "game/foundation/PlayerBody.h"
#include "game/foundation/PlayerData.h"
#include "game/foundation/SceneSingleton.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/EventTrace.h"
#include "platform/core/Fields.h"
#include "platform/core/LevelContext.h"
#include "platform/core/Log.h"
#include "platform/core/Node.h"
#include "platform/core/Random.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/navigation/NavAgent.h"
#include "platform/render/Light.h"

namespace qm {

REGISTER_COMPONENT(AlienProbe);

AlienProbe* AlienProbe::alien = nullptr;

namespace {

constexpr float kSearchSpeed = 0.1f;
constexpr int kCountdown = 3;
constexpr float kStill = 0.01f;
const Color kAlarmColor{1, 0, 0, 1};

Vector3 PlayerNow(const Component& asker) {
    if (PlayerBody* b = asker.Context().GetOrNull<PlayerBody>())
        if (Node* n = b->BodyNode()) return n->Position();
    return PlayerData::_playerPosition;
}

}  // namespace

void AlienProbe::Reflect(Fields& f) {
    f("agent", agent);
    f("_walkSpeed", _walkSpeed);
    f("fieldOfView", fieldOfView);
    f("distToDetect", distToDetect);
    f("podeLight", podeLight);
}

void AlienProbe::Awake() {
    if (!SceneSingleton::Claim(
            alien, *this, SecondCopy::RemovesItsObject,
            "AlienProbe: a second probe in the scene; " + gameObject()->name + " removes itself"))
        return;
    registered_ = true;
}

void AlienProbe::OnDestroy() {
    SceneSingleton::Release(alien, *this);
}

void AlienProbe::Start() {
    if (!registered_) return;
    if (!agent) agent = gameObject()->GetComponent<NavAgent>();
    tempFieldOfView = fieldOfView;
    if (podeLight) defaultColor = podeLight->color;
    toPoint_ = StartRoutine(ToPoint());
}

void AlienProbe::Fly(Vector3 target, float atSpeed) {
    if (flyTo) return flyTo(target, atSpeed);
    if (!agent) return;
    agent->speed = atSpeed;
    if (Vector3::Distance(agent->Destination(), target) > 0.1f || !agent->HasPath())
        agent->SetDestination(target);
    path = agent->Path().corners;
}

void AlienProbe::Update() {
    if (!registered_) return;
    if (alarmed_ && podeLight)
        LampBlink::Show(nullptr, podeLight.Get(), podeLight->color, 1,
                        LampBlink::Lit(LampPattern::Alarm, Time::time - alarmSince_));
    player = PlayerNow(*this);
    if (!Context().GetOrNull<PlayerBody>()) return;
    if (Vector3::Distance(node().Position(), player) < distToDetect) {
        Fly(player, kSearchSpeed);
        if (!playerFounded) StartRoutine(FindPlayer());
    }
}

Routine AlienProbe::FindPlayer() {
    playerFounded = true;
    if (Vector3::Distance(node().Position(), PlayerNow(*this)) <= distToDetect + 1) {
        EventTrace::Emit("probe_search", {{"name", gameObject()->name}, {"found", true}});
        for (int left = kCountdown; left > 0; --left) co_await WaitSeconds(1);
        Log::Info("Alarm!!!");
        if (podeLight) podeLight->color = kAlarmColor;
        alarmed_ = true;
        alarmSince_ = Time::time;
        EventTrace::Emit("probe_alarm", {{"name", gameObject()->name}});
        Alarms::Raise(*gameObject(), AlarmSource::Probe);
        co_return;
    }
    Log::Info("Player is lost");
    if (podeLight) podeLight->color = defaultColor;
    playerFounded = false;
    EventTrace::Emit("probe_search", {{"name", gameObject()->name}, {"found", false}});
    StopRoutine(toPoint_);
    toPoint_ = StartRoutine(ToPoint());
}

Routine AlienProbe::ToPoint() {
    const auto& points = EnemyPoints::PointsList();
    if (points.empty()) co_return;
    const Ref<Node>& point = points[Random::Range(0, static_cast<int>(points.size()))];
    if (!point) co_return;
    Vector3 target = point->Position();
    Fly(target, kSearchSpeed);
    co_await WaitSeconds(1);
    Fly(target, _walkSpeed);
    auto moving = [this] {
        if (flightSpeed) return flightSpeed() > kStill;
        return agent && agent->Velocity().Magnitude() > kStill;
    };
    while (moving()) co_await NextFrame();
    waitOnPoint_ = StartRoutine(WaitOnPoint());
}

Routine AlienProbe::WaitOnPoint() {
    co_await WaitSeconds(Random::Range(1.0f, 4.0f));
    toPoint_ = StartRoutine(ToPoint());
}

}  // namespace qm
