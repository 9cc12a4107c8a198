/*
 * Watches the gate's bolt and finishes quest 3 when it is open. Start finds the lock object by
 * name; after that the same test is made from the quest start event and from every frame's Update.
 * All the ways to the finish, quitting included, go through FinishQuest, which checks the running
 * quest once more.
 */
#include "game/story/EscapeQuest.h"

#include "game/quests/QuestController.h"
#include "game/story/QuestKinds.h"
#include "game/world/BoltController.h"
#include "platform/animation/Animator.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"

namespace qm {

REGISTER_COMPONENT(EscapeQuest);

namespace {
constexpr int kEscape = 3;
}

void EscapeQuest::Start() {
    cylinderLock = Engine::Current()->Find("FirstGateLock");
    if (!cylinderLock) {
        // Without the lock BoltOpen stays false, so neither the start event nor Update can finish
        // the quest.
        Log::Warn(
            "EscapeQuest: no \"FirstGateLock\" in the scene; quest 3 ends only by capture or the home door");
        return;
    }
    cylAnimation = cylinderLock->GetComponent<Animator>();
    // A quest 3 started before we found the bolt (the level's first frame).
    OnQuestStart();
}

void EscapeQuest::OnEnable() {
    questStart_ = QuestController::StartQuestEvent.Subscribe([this] { OnQuestStart(); });
}

void EscapeQuest::OnDisable() {
    questStart_.Reset();
}

// A missing lock, or one without a BoltController, counts as not open. The component is looked up
// on each call, so no pointer to it is kept.
bool EscapeQuest::BoltOpen() const {
    const BoltController* bolt = cylinderLock ? cylinderLock->GetComponent<BoltController>() : nullptr;
    return bolt && !bolt->BoltLocked();
}

// The event can arrive before Start has found the lock. BoltOpen is then false and nothing ends,
// which is why Start calls this again.
void EscapeQuest::OnQuestStart() {
    if (QuestKinds::Running() != kEscape || !BoltOpen()) return;
    QuestKinds::Report("EscapeQuest", "gate_already_open");
    FinishQuest();
}

// The bolt's state is polled, as no event from it is subscribed to here. The quest number is
// tested first, so outside quest 3 the lock is not looked up.
void EscapeQuest::Update() {
    if (QuestKinds::Running() != kEscape || !BoltOpen()) return;
    QuestKinds::Report("EscapeQuest", "gate_opened");
    FinishQuest();
}

void EscapeQuest::OnApplicationQuit() {
    // Only the program's end counts: leaving the level by the pause menu keeps quest 3.
    if (QuestKinds::Running() != kEscape) return;
    QuestKinds::Report("EscapeQuest", "quit_during_escape");
    FinishQuest();
}

void EscapeQuest::FinishQuest() {
    // Scene events can call this directly through IQuest, without the tests the other callers
    // make.
    if (QuestKinds::Running() != kEscape) return;
    QuestKinds::Finish(true);
}

}  // namespace qm
