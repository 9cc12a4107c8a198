#pragma once
// The quest chain of the loaded level: starts one quest at a time, saves its number and
// the chapter, shows its task on the HUD and performs what a chapter start does.
#include <memory>
#include <vector>

#include "game/foundation/Enums.h"
#include "game/quests/Quest.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Routine.h"

namespace qm {

class Button;
class QuestConstructor;

class QuestController : public Component {
    QM_COMPONENT(QuestController)
public:
    static Ref<QuestController> Instance;
    // Raised at the end of every StartQuest; listeners read _activeQuest.
    static Event StartQuestEvent;
    // Raised inside StartQuest after the chain's own chapter actions and before
    // StartQuestEvent, for the actions of the subsystems above (patrol points, waits,
    // traps). Listeners read _activeQuest and StartingNextQuest().
    static Event QuestActionsEvent;

    float questTipsTimeInSec = 60;
    float questTime = 0;
    std::vector<std::unique_ptr<Quest>> _questList;
    Quest* _activeQuest = nullptr;
    Ref<SceneObject> tasks;
    Ref<Button> taskBtn;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // The running controller's active quest number, or -1 without one.
    static int ActiveQuestNumber();

    void AddQuest(std::unique_ptr<Quest> quest);
    void InitQuestStart();
    void StartQuest(Quest* quest, bool startNextQuest);
    void FinishQuest(bool startNextQuest);
    void TaskQuestPanelEnabler();
    Quest* QuestByNumber(int number) const;
    // The flag of the StartQuest under way (for QuestActionsEvent listeners).
    bool StartingNextQuest() const { return startingNext_; }

private:
    void BuildChain();
    void ChapterActions(int quest, bool startNextQuest);
    void ChangeQuestLocalization();
    void QuestTimer();
    void SetChapter(int chapter);
    static void SetMusic(GameState state);

    QuestConstructor* questConstructor_ = nullptr;
    bool startingNext_ = false;
    Subscription languageSub_, taskButtonSub_;
};

}  // namespace qm
