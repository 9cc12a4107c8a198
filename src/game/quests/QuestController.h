#pragma once
// The quest chain of the loaded level: starts one quest at a time, saves its number and
// the chapter, shows its task on the HUD and performs what a chapter start does.
#include <array>
#include <memory>
#include <vector>

#include "game/foundation/Enums.h"
#include "game/quests/Quest.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/core/Routine.h"

namespace qm {

class Button;
class EnemyTrapSupply;
class Node;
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

    static constexpr float kTipsRaise = 210;
    static constexpr int kTrapPoints = 2;

    float questTipsTimeInSec = 60;
    float questTime = 0;
    std::vector<Ref<Node>> trapTrasforms;  // set in the scene, at most kTrapPoints
    std::array<Ref<SceneObject>, kTrapPoints> activeTrap;
    std::vector<std::unique_ptr<Quest>> _questList;
    Quest* _activeQuest = nullptr;
    Ref<SceneObject> tasks;
    Ref<Button> taskBtn;

    void Reflect(Fields& f) override;
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // The running controller's active quest number, or -1 without one.
    static int ActiveQuestNumber();
    // The saved game, "CurrentQuest" and "currentChapter" in one write: a crash never
    // leaves the one without the other.
    static void SaveProgress(int quest, int chapter);

    void AddQuest(std::unique_ptr<Quest> quest);
    void InitQuestStart();
    void StartQuest(Quest* quest, bool startNextQuest);
    void FinishQuest(bool startNextQuest);
    // The portal ends the game: the last quest, when it is the one running, is finished.
    void FinishLastQuest();
    void TaskQuestPanelEnabler();
    Quest* QuestByNumber(int number) const;
    // The flag of the StartQuest under way (for QuestActionsEvent listeners).
    bool StartingNextQuest() const { return startingNext_; }
    // The once-a-second tick: counts only in "Level_2" and opens the rewarded tips when the
    // player has stalled, unless something holds them back.
    void QuestTimer();
    // The chance an enemy trap is placed at a point when the player carries `carried` of its kind.
    static float TrapChance(int carried);
    Routine SpawnTraps(float delay);

private:
    void BuildChain();
    void ChapterActions(int quest, bool startNextQuest);
    void ChangeQuestLocalization();
    bool TipsHeldBack() const;
    void PlaceEnemyTrap(EnemyTrapSupply& supply, int point, float chance);
    void SetChapter(int chapter);
    static void SetMusic(GameState state);

    QuestConstructor* questConstructor_ = nullptr;
    bool startingNext_ = false;
    bool lastQuestFinished_ = false;  // the last quest's finish is reported once
    Subscription languageSub_, taskButtonSub_;
};

}  // namespace qm
