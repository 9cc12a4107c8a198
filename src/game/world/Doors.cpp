#include "game/world/Doors.h"

#include <algorithm>
#include <cmath>

#include "game/enemies/EnemyController.h"
#include "game/foundation/ConstNames.h"
#include "game/foundation/WorldSound.h"
#include "game/quests/QuestController.h"
#include "game/quests/QuestTrigger.h"
#include "game/world/DoorNextLevel.h"
#include "game/world/WorldHud.h"
#include "game/world/WorldPlayer.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/EventTrace.h"
#include "platform/core/Fields.h"
#include "platform/core/LevelContext.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/navigation/NavMeshObstacle.h"
#include "platform/physics/Collider.h"

namespace qm {

REGISTER_COMPONENT(Doors);

namespace {
// The carving box reaches this far either side of the leaf: a leaf a few centimetres thick
// would fall between the mesh's cells and leave the way open.
constexpr float kObstacleDepth = 0.8f;
// The quest that a shocker shot at the alien lock finishes.
constexpr int kShockerQuest = 6;

bool IsDoorSensor(Collider& other) {
    SceneObject* o = other.gameObject();
    return o && o->CompareTag("DoorChecker");
}
}  // namespace

void Doors::Reflect(Fields& f) {
    f("key", key);
    f("openAngle", openAngle);
    f("opened", opened);
    f("locked", locked);
    f("boltLocked", boltLocked);
    f("isDoor", isDoor);
    f("isGate", isGate);
}

void Doors::Awake() {
    _transform = &node();
    startAngle = Yaw();
    startDoorPos = node().LocalRotation();
    nextLevel = gameObject()->GetComponent<DoorNextLevel>();
    trigger = gameObject()->GetComponent<QuestTrigger>();
}

void Doors::Start() {
    // Carving waits for the first frame: the navigation mesh is baked once the scene is whole.
    if (boltLocked && isDoor) AddNavMeshObstacle();
}

float Doors::Yaw() const {
    return node().LocalEulerAngles().y;
}

void Doors::AddNavMeshObstacle() {
    if (node().ChildCount() == 0) {
        Log::Warn("door " + gameObject()->Path() + " has no leaf to carve the navigation mesh with");
        return;
    }
    SceneObject& leaf = node().GetChild(0)->Owner();
    // Bolted again (the night's locks): the carving it had comes back.
    if (auto* existing = leaf.GetComponent<NavMeshObstacle>()) {
        existing->SetEnabled(true);
        Obstacle = existing;
        return;
    }
    auto* o = leaf.AddComponent<NavMeshObstacle>();
    o->carving = true;
    Vector3 s = leaf.node.LossyScale();
    float depth = std::fabs(s.z) > 1e-4f ? kObstacleDepth / std::fabs(s.z) : 1.0f;
    o->size = {1, 1, std::max(1.0f, depth)};
    Obstacle = o;
}

void Doors::DisableNavMeshObstacle() {
    if (Obstacle) Obstacle->SetEnabled(false);
}

void Doors::Report(const char* kind, bool open, bool enemy) {
    EventTrace::Emit("door_move", {{"name", gameObject()->name},
                                   {"kind", kind},
                                   {"open", open},
                                   {"by", enemy ? "neighbor" : "player"}});
}

void Doors::OpenDoor(bool enemy) {
    OnDoorClick.Raise();
    if (!enemy) {
        if (locked) {
            if (!key || WorldPlayer::InHands(Context()) != key.Get()) {
                WorldHud::Popup("USE_LOCKED");
                WorldSound::Play(*gameObject(), Clips::LockedDoor);
                return;
            }
            locked = false;
            if (trigger) trigger->StartQuest();
            EventTrace::Emit("unlock",
                             {{"name", gameObject()->name}, {"device", "key"}, {"door", gameObject()->name}});
        }
        if (nextLevel) nextLevel->OpenDoor();
        if (boltLocked) {
            SceneObject* seen = WorldPlayer::FindedItem(Context());
            if (!seen || !seen->CompareTag(ConstNames::BOLT_TAG)) {
                WorldSound::Play(*gameObject(), Clips::LockedDoor);
                WorldHud::Popup("USE_LOCKED");
                return;
            }
        }
    } else if (boltLocked && !isGate) {
        return;
    }
    if (onProcess || opened) return;
    // A level exit has already taken the player away; it does not swing (nor stay "swinging"
    // with nothing to end it), and it is taken once a press.
    if (!enemy && nextLevel) return;
    onProcess = true;
    OpenDoorEvent.Raise();
    StopRoutine(closeDoorCor);
    if (enemy) {
        Report("door", true, true);
        openDoorCor = StartOpenSwing(Clips::None);
        return;
    }
    Report("door", true, false);
    openDoorCor = StartOpenSwing(Clips::DoorOpen);
    if (trigger) trigger->StartQuest();
}

void Doors::CloseDoor(bool enemy) {
    if (onProcess || !opened) return;
    onProcess = true;
    CloseDoorEvent.Raise();
    StopRoutine(openDoorCor);
    Report("door", false, enemy);
    closeDoorCor = StartCloseSwing(enemy ? Clips::None : Clips::DoorClose);
}

void Doors::OpenDoorByShocker() {
    boltLocked = false;
    DisableNavMeshObstacle();
    EventTrace::Emit("unlock",
                     {{"name", gameObject()->name}, {"device", "shock"}, {"door", gameObject()->name}});
    OpenDoor(false);
    if (QuestController::ActiveQuestNumber() == kShockerQuest)
        if (auto* quests = QuestController::Instance.Get()) quests->FinishQuest(true);
}

RoutineHandle Doors::StartOpenSwing(Clips sound) {
    return StartRoutine(Swing(true, sound));
}

RoutineHandle Doors::StartCloseSwing(Clips sound) {
    return StartRoutine(Swing(false, sound));
}

Routine Doors::Swing(bool open, Clips clip) {
    // The closing sound is the door shutting: it plays at the end.
    if (open) WorldSound::Play(*gameObject(), clip);
    const float a = static_cast<float>(open ? openAngle : -openAngle);
    const float full = std::fabs(a);
    startDoorPos = node().LocalRotation();
    float turned = 0;
    while (turned < full) {
        float step = a * Time::deltaTime;
        if (full - turned <= 2 * full * Time::deltaTime) step *= 0.5f;
        // Never past the end: the last step lands on it.
        if (turned + std::fabs(step) > full) step = std::copysign(full - turned, a);
        node().SetLocalRotation(node().LocalRotation() * Quaternion::Euler(0, step, 0));
        turned += std::fabs(step);
        if (turned >= full) break;
        co_await NextFrame();
    }
    // Exactly at rest + the swing, whatever the frame steps added up to.
    float end = startAngle + a;
    Vector3 startEuler = startDoorPos.EulerAngles();
    node().SetLocalRotation(Quaternion::Euler(startEuler.x, end, startEuler.z));
    startAngle = end;
    opened = open;
    onProcess = false;
    if (!open) WorldSound::Play(*gameObject(), clip);
}

void Doors::OnTriggerEnter(Collider& other) {
    if (!IsDoorSensor(other)) return;
    OpenDoor(true);
    // The neighbour slows down in the doorway.
    EnemyController* enemy = other.gameObject()->GetComponentInParent<EnemyController>();
    if (!enemy) enemy = EnemyController::Instance;
    if (enemy) enemy->BreakCorStart();
}

void Doors::OnTriggerExit(Collider& other) {
    if (IsDoorSensor(other)) CloseDoor(true);
}

}  // namespace qm
