/*
 * Helpers through which the quest components reach the quest controller, the trace and an object's
 * look. They hold no state; without a controller Finish and Start do nothing and FirstQuestObject
 * gives null.
 */
#include "game/story/QuestKinds.h"

#include "game/foundation/ConstNames.h"
#include "game/player/PlayerController.h"
#include "game/quests/QuestController.h"
#include "platform/animation/Animator.h"
#include "platform/core/EventTrace.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"
#include "platform/render/MeshRenderer.h"

namespace qm {

int QuestKinds::Running() {
    return QuestController::ActiveQuestNumber();
}

void QuestKinds::Finish(bool startNextQuest) {
    if (QuestController* c = QuestController::Instance.Get()) c->FinishQuest(startNextQuest);
}

void QuestKinds::Start(int quest, bool startNextQuest) {
    if (QuestController* c = QuestController::Instance.Get())
        c->StartQuest(c->QuestByNumber(quest), startNextQuest);
}

SceneObject* QuestKinds::FirstQuestObject(int quest) {
    QuestController* c = QuestController::Instance.Get();
    Quest* q = c ? c->QuestByNumber(quest) : nullptr;
    if (!q) return nullptr;
    // Entries whose object is unset are skipped, so the result need not come from the list's first
    // entry.
    for (const QuestObj& pair : q->_questObjects._questObjects)
        if (pair._questObject) return pair._questObject.Get();
    return nullptr;
}

void QuestKinds::Highlight(SceneObject* object, bool on) {
    if (!object) return;
    // Only switching on touches the active state; switching off leaves it as it was.
    if (on) object->SetActive(true);
    for (MeshRenderer* r : object->GetComponentsInChildren<MeshRenderer>(true))
        r->GetMaterial().SetFloat("_OutlineWidth", on ? 1.0f : 0.0f);
    if (auto* anim = object->GetComponent<Animator>()) anim->SetBool("Blinked", on);
}

bool QuestKinds::IsPlayerBody(const Collider& other) {
    const SceneObject* o = other.gameObject();
    // Tag and controller must both sit on the collider's own object, so a child of the player
    // without them does not pass.
    return o && o->CompareTag(ConstNames::PLAYER_TAG) && o->GetComponent<PlayerController>();
}

void QuestKinds::Report(std::string_view kind, std::string_view state, std::string_view name) {
    // The quest number is read here, so a caller that also finishes the quest must report first.
    EventTrace::Emit("quest_kind", {{"kind", kind},
                                    {"state", state},
                                    {"quest", Running()},
                                    {"name", name.empty() ? TraceValue() : TraceValue(name)}});
}

}  // namespace qm
