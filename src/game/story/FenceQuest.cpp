/*
 * Runs the hint of quest 1 and the step into quest 2. The quest start event picks and lights the
 * hint object, and the event of taking something in hand puts the light out. The trigger volume
 * works apart from both: it starts quest 2 whether or not a hint was shown.
 */
#include "game/story/FenceQuest.h"

#include "game/player/PlayerController.h"
#include "game/quests/QuestController.h"
#include "game/story/MainTutorial.h"
#include "game/story/QuestKinds.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/LevelContext.h"
#include "platform/core/SceneObject.h"

namespace qm {

REGISTER_COMPONENT(FenceQuest);

void FenceQuest::OnEnable() {
    questStart_ = QuestController::StartQuestEvent.Subscribe([this] { OnQuestStart(); });
    taken_ = PlayerController::TakeOnHands.Subscribe([this] { BoxHintDisabler(); });
}

void FenceQuest::OnDisable() {
    questStart_.Reset();
    taken_.Reset();
}

void FenceQuest::OnQuestStart() {
    if (QuestKinds::Running() != 1) return;
    // Chosen anew at each start of quest 1, and null when the quest has no object; BoxHintDisabler
    // then does nothing.
    boxWithHint = QuestKinds::FirstQuestObject(1);
    if (!boxWithHint) return;
    QuestKinds::Highlight(boxWithHint.Get(), true);
    QuestKinds::Report("FenceQuest", "hint_shown");
}

// Whatever is taken counts, as the event brings no item to compare with the hint object.
void FenceQuest::BoxHintDisabler() {
    if (QuestKinds::Running() != 1 || !boxWithHint) return;
    QuestKinds::Highlight(boxWithHint.Get(), false);
    // Highlight(on) showed it; switching the outline off leaves it in place.
    boxWithHint->SetActive(true);
    QuestKinds::Report("FenceQuest", "hint_hidden");
    // The tutorial is optional in a level, so it is asked for in the form that may give null.
    if (auto* tutorial = Context().GetOrNull<MainTutorial>()) tutorial->HideBoxZone();
}

void FenceQuest::OnTriggerEnter(Collider& other) {
    if (!QuestKinds::IsPlayerBody(other)) return;
    const int running = QuestKinds::Running();
    // Crossing must not throw a later quest back: with 3 running nothing happens, while with 0
    // running quest 2 starts at once and quest 1 is skipped.
    if (running > 1) return;
    QuestKinds::Report("FenceQuest", "fence_crossed");
    QuestKinds::Start(2, true);
}

void FenceQuest::FinishQuest() {
    QuestKinds::Finish(true);
}

}  // namespace qm
