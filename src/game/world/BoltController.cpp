#include "game/world/BoltController.h"

#include "game/foundation/WorldSound.h"
#include "game/hud/CodeLockPanel.h"
#include "game/services/Analitics.h"
#include "game/world/CodeLock.h"
#include "game/world/Doors.h"
#include "game/world/SecondGateController.h"
#include "game/world/WorldHud.h"
#include "game/world/WorldPlayer.h"
#include "platform/animation/Animator.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/EventTrace.h"
#include "platform/core/Fields.h"
#include "platform/core/LevelContext.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"

namespace qm {

REGISTER_COMPONENT(BoltController);

void BoltController::Reflect(Fields& f) {
    f("_lockType", _lockType);
    f("parentDoor", parentDoor);
    f("openedPosition", openedPosition);
    f("isLock", isLock);
    f("isCodeLock", isCodeLock);
    f("key", key);
    f("Nippers", Nippers);
    f("_lockDescription", _lockDescription);
}

void BoltController::Awake() {
    if (!parentDoor)
        if (SceneObject* p = gameObject()->Parent()) parentDoor = p->GetComponent<Doors>();
    if (!parentDoor) Log::Warn("bolt " + gameObject()->Path() + " holds no door: set its parentDoor");
    animator = gameObject()->GetComponent<Animator>();
}

void BoltController::Start() {
    const bool doorBolted = parentDoor && parentDoor->boltLocked;
    if (isLock)
        boltLocked = doorBolted;
    else
        BoltLocked(doorBolted);  // the bolt of an unbolted door slides open now
    if (isCodeLock) codeLock = gameObject()->GetComponent<CodeLock>();
    if (auto* rb = gameObject()->GetComponent<Rigidbody>()) {
        _rigidbody = rb;
        rb->SetIsKinematic(true);
    } else if (boltLocked) {
        rb = gameObject()->AddComponent<Rigidbody>();
        rb->SetIsKinematic(true);
        _rigidbody = rb;
    }
}

const char* BoltController::Device() const {
    if (!isLock) return "bolt";
    return codeLock ? "code_lock" : "padlock";
}

void BoltController::BoltLocked(bool value) {
    Doors* door = parentDoor.Get();
    if (!isLock) {
        boltLocked = value;
        if (door) door->boltLocked = value;
    } else if (isCodeLock) {
        // The keypad decides: it opens this lock once the code is right.
        CodeLockPanel::currentCodeLock = codeLock.Get();
        WorldHud::ShowCodeLockPanel(true);
        return;
    } else {
        SceneObject* held = WorldPlayer::InHands(Context());
        bool allowed = Nippers ? held && held->name == "Nippers" : (key && held == key.Get()) || codeLock;
        if (allowed) {
            boltLocked = value;
            if (door) door->boltLocked = value;
        }
    }
    if (door)
        if (auto* gate = door->gameObject()->GetComponent<SecondGateController>())
            if (gate->_secondDoor) gate->_secondDoor->boltLocked = boltLocked;
    if (boltLocked) return;
    EventTrace::Emit("unlock", {{"name", gameObject()->name},
                                {"device", Device()},
                                {"door", door ? TraceValue(door->gameObject()->name) : TraceValue()}});
    if (isLock)
        StartRoutine(Fall());
    else
        StartRoutine(Slide());
    if (door && door->isDoor) door->DisableNavMeshObstacle();
}

Routine BoltController::Slide() {
    WorldSound::Play(*gameObject(), Clips::BoltLock);
    const Vector3 from = node().LocalPosition();
    for (float t = 0; t < kSlideSeconds;) {
        t += Time::deltaTime;
        node().SetLocalPosition(Vector3::Lerp(from, openedPosition, t / kSlideSeconds));
        if (t >= kSlideSeconds) break;
        co_await NextFrame();
    }
    // Slid open: nothing left to press.
    if (auto* box = gameObject()->GetComponent<BoxCollider>()) box->SetEnabled(false);
}

Routine BoltController::Fall() {
    WorldSound::Play(*gameObject(), Clips::Lock);
    if (animator) animator->SetBool("Open", true);
    if (_lockType == LockType::GoldLock) OnGoldLockOpen.Raise();
    if (_lockType == LockType::GateLock) Analitics::OpenGatesEvent();
    co_await WaitSeconds(0.3f);
    if (_rigidbody) _rigidbody->SetIsKinematic(false);
    Analitics::OpenLockEvent(_lockDescription);
    co_await WaitSeconds(0.2f);
    OnLockFallingDown.Raise();
    co_await WaitSeconds(1.0f);
    OnLockDisappeared.Raise();
    if (parentDoor && parentDoor->isGate) parentDoor->OpenDoor(false);
    gameObject()->SetActive(false);
}

}  // namespace qm
