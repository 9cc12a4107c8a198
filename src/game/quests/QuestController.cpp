#include "game/quests/QuestController.h"

#include <algorithm>
#include <string>

#include "game/foundation/AudioController.h"
#include "game/foundation/Chargeable.h"
#include "game/foundation/ConstNames.h"
#include "game/foundation/Localization.h"
#include "game/foundation/MyConstants.h"
#include "game/foundation/PreferenceFlags.h"
#include "game/foundation/SceneController.h"
#include "game/foundation/SceneSingleton.h"
#include "game/hud/DayNightChanger.h"
#include "game/hud/UIElementsController.h"
#include "game/quests/EnemyTrapSupply.h"
#include "game/quests/FetchQuest.h"
#include "game/quests/PlayerChase.h"
#include "game/quests/QuestConstructor.h"
#include "game/services/Analitics.h"
#include "platform/animation/Animator.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/EventTrace.h"
#include "platform/core/Fields.h"
#include "platform/core/LevelContext.h"
#include "platform/core/Log.h"
#include "platform/core/Node.h"
#include "platform/core/Random.h"
#include "platform/core/SceneObject.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace qm {

REGISTER_COMPONENT(QuestController);

Ref<QuestController> QuestController::Instance;
Event QuestController::StartQuestEvent;
Event QuestController::QuestActionsEvent;

namespace {

constexpr int kLevelOneIndex = 3;
constexpr int kLevelTwoIndex = 4;

}  // namespace

void QuestController::Reflect(Fields& f) {
    f("questTipsTimeInSec", questTipsTimeInSec);
    f("trapTrasforms", trapTrasforms);
}

void QuestController::Awake() {
    if (!SceneSingleton::Claim(
            Instance, *this, SecondCopy::RemovesItsObject,
            "QuestController: a second quest controller in one scene destroys itself; keep one "
            "per level"))
        return;
    _questList.clear();
    questConstructor_ = gameObject()->GetComponent<QuestConstructor>();
}

void QuestController::OnDestroy() {
    SceneSingleton::Release(Instance, *this);
}

int QuestController::ActiveQuestNumber() {
    QuestController* c = Instance.Get();
    return c && c->_activeQuest ? c->_activeQuest->questNumber : -1;
}

void QuestController::Start() {
    if (UIElementsController* hud = UIElementsController::Instance.Get()) {
        tasks = hud->_taskPanel;
        taskBtn = hud->_taskButton;
        if (taskBtn) taskButtonSub_ = taskBtn->onClick.Subscribe([this] { TaskQuestPanelEnabler(); });
    }
    BuildChain();
    const int index = SceneController::GetActiveSceneInt();
    if (index == kLevelTwoIndex) {
        if (SceneController::ActiveSceneName() == ConstNames::LEVEL_2) SaveProgress(8, 3);
        SetMusic(GameState::Basement);
        InitQuestStart();
    } else if (index == kLevelOneIndex) {
        if (PlayerPrefs::GetInt(ConstNames::CURRENT_CHAPTER) != 2) SetMusic(GameState::Day);
        InitQuestStart();
    }
    if (Localization* l = Localization::instance.Get())
        languageSub_ = l->OnLanguageChange.Subscribe([this] { ChangeQuestLocalization(); });
}

void QuestController::BuildChain() {
    _questList.clear();
    for (int n = 0; n < MyConstants::QuestCount; ++n) {
        auto quest = std::make_unique<FetchQuest>(n);
        if (questConstructor_) quest->_questObjects = questConstructor_->ObjectsOf(n);
        AddQuest(std::move(quest));
    }
}

void QuestController::AddQuest(std::unique_ptr<Quest> quest) {
    _questList.push_back(std::move(quest));
}

Quest* QuestController::QuestByNumber(int number) const {
    if (number < 0 || number >= static_cast<int>(_questList.size())) return nullptr;
    return _questList[number].get();
}

void QuestController::InitQuestStart() {
    if (!PlayerPrefs::HasKey(ConstNames::CURRENT_QUEST)) {
        StartQuest(QuestByNumber(0), false);
        return;
    }
    const int saved = PlayerPrefs::GetInt(ConstNames::CURRENT_QUEST);
    Quest* quest = QuestByNumber(saved);
    if (!quest) {
        // Only a damaged store holds another number; the game itself writes 0..14.
        Log::Warn("QuestController: saved quest " + std::to_string(saved) +
                  " is outside the chain; starting quest 0");
        StartQuest(QuestByNumber(0), false);
        return;
    }
    StartQuest(quest, PlayerPrefs::GetInt(ConstNames::CURRENT_CHAPTER) != 2);
}

void QuestController::SaveProgress(int quest, int chapter) {
    PlayerPrefs::Batch both;
    PlayerPrefs::SetInt(ConstNames::CURRENT_QUEST, quest);
    PlayerPrefs::SetInt(ConstNames::CURRENT_CHAPTER, chapter);
}

void QuestController::StartQuest(Quest* quest, bool startNextQuest) {
    if (!quest) {
        Log::Warn("QuestController: StartQuest without a quest; pass one of the chain (QuestByNumber)");
        return;
    }
    // The quest, its chapter and what the start's listeners save reach the disk together.
    PlayerPrefs::Batch start;
    _activeQuest = quest;
    const int number = quest->questNumber;
    EventTrace::Emit("quest_start", {{"quest", number}, {"next", startNextQuest}});
    Analitics::StartQuestEvent(number);
    questTime = 0;
    CancelInvoke();
    InvokeRepeating([this] { QuestTimer(); }, 0, 1);

    UIElementsController* hud = UIElementsController::Instance.Get();
    if (hud && hud->_taskText) hud->_taskText->text = quest->GetDescription();
    if (hud && hud->_vendorTaskText && PlayerPrefs::GetInt(ConstNames::VENDOR_TASK) != 1 &&
        SceneController::GetActiveSceneInt() <= kLevelOneIndex)
        hud->_vendorTaskText->text = MyConstants::VendorTask;
    PlayerPrefs::SetInt(ConstNames::CURRENT_QUEST, number);
    if (taskBtn)
        if (auto* animator = taskBtn->gameObject()->GetComponent<Animator>())
            animator->SetBool("Enabled", true);

    ChapterActions(number, startNextQuest);
    startingNext_ = startNextQuest;
    QuestActionsEvent.Raise();
    StartQuestEvent.Raise();
}

void QuestController::SetChapter(int chapter) {
    PlayerPrefs::SetInt(ConstNames::CURRENT_CHAPTER, chapter);
    EventTrace::Emit("chapter_start", {{"chapter", chapter}});
    Analitics::ChapterStartEvent();
}

void QuestController::SetMusic(GameState state) {
    if (AudioController* audio = AudioController::Instance.Get()) audio->SetMusic(state);
}

void QuestController::ChapterActions(int quest, bool startNextQuest) {
    const bool levelOne = SceneController::GetActiveSceneInt() == kLevelOneIndex;
    switch (quest) {
        case 0:
            SetChapter(1);
            break;
        case 2:
            PlayerPrefs::SetInt(ConstNames::CURRENT_CHAPTER, 1);
            break;
        case 5:
        case 6:
        case 7:
            if (startNextQuest) break;
            SetChapter(2);
            SetMusic(GameState::Night);
            if (DayNightChanger* dayNight = DayNightChanger::Instance.Get()) dayNight->ChangeChapter(2, true);
            StartRoutine(SpawnTraps(1));
            break;
        case 8:
            if (!levelOne) SetChapter(3);
            break;
        default:
            break;
    }
}

void QuestController::FinishQuest(bool startNextQuest) {
    if (!_activeQuest) {
        Log::Warn("QuestController: FinishQuest with no quest running; start one first (InitQuestStart)");
        return;
    }
    const int number = _activeQuest->questNumber;
    // The last quest ends through the portal: reported once, and nothing follows it.
    const bool last = number + 1 >= static_cast<int>(_questList.size());
    if (last && lastQuestFinished_) return;
    EventTrace::Emit("quest_finish", {{"quest", number}});
    Analitics::FinishQuestEvent(number);
    if (last) {
        lastQuestFinished_ = true;
        return;
    }
    Quest* next = QuestByNumber(number + 1);
    StartQuest(next, startNextQuest);
    // Said with the next task, which is what the player needs now; after its start, so that a
    // curtain the start brings down (the night) holds the text back until it lifts.
    if (UIElementsController* hud = UIElementsController::Instance.Get(); hud && next)
        hud->popup.ShowPopupWhenClear(Localization::Get("TASK_COMPLETE") + ". " + next->GetDescription());
}

void QuestController::FinishLastQuest() {
    if (_activeQuest && _activeQuest->questNumber + 1 == static_cast<int>(_questList.size()))
        FinishQuest(false);
}

void QuestController::TaskQuestPanelEnabler() {
    UIElementsController* hud = UIElementsController::Instance.Get();
    if (taskBtn)
        if (auto* animator = taskBtn->gameObject()->GetComponent<Animator>())
            animator->SetBool("Enabled", false);
    if (!hud || !tasks) return;
    if (tasks->ActiveSelf()) {
        hud->CloseTaskPanel();
    } else {
        hud->OpenTaskSPanel();
    }
}

void QuestController::QuestTimer() {
    if (SceneController::ActiveSceneName() != ConstNames::LEVEL_2) return;
    questTime += 1;
    if (questTime <= questTipsTimeInSec) return;
    // A held-back tick keeps counting, so the offer opens on the first free one.
    if (TipsHeldBack()) return;
    UIElementsController* hud = UIElementsController::Instance.Get();
    if (hud) hud->panels.OpenRewardedTips();
    EventTrace::Emit("tips_offer", {{"tick", questTime}, {"next", questTipsTimeInSec + kTipsRaise}});
    questTime = 0;
    questTipsTimeInSec += kTipsRaise;
}

bool QuestController::TipsHeldBack() const {
    if (PlayerPrefs::HasKey("Rewarded")) return true;
    if (const PlayerChase* chase = Context().GetOrNull<PlayerChase>(); chase && chase->PlayerChased())
        return true;
    UIElementsController* hud = UIElementsController::Instance.Get();
    if (!hud) return false;
    auto shown = [](const SceneObject* o) { return o && o->ActiveInHierarchy(); };
    SceneObject* curtain = hud->chapterChangePanel ? hud->chapterChangePanel->gameObject() : nullptr;
    return shown(hud->uiBlockPanel.Get()) || shown(curtain) || hud->panels.AnyPanelOpen();
}

float QuestController::TrapChance(int carried) {
    float chance = 1;
    for (int i = 0; i < carried; ++i) chance /= 2;
    return chance;
}

Routine QuestController::SpawnTraps(float delay) {
    co_await WaitSeconds(delay);
    EnemyTrapSupply* supply = Context().GetOrNull<EnemyTrapSupply>();
    if (!supply) {
        Log::Info("QuestController: no traps in this build; the night's enemy traps are skipped");
        co_return;
    }
    supply->RescanTraps();
    const int points = std::min<int>(kTrapPoints, static_cast<int>(trapTrasforms.size()));
    for (int i = 0; i < points; ++i) PlaceEnemyTrap(*supply, i, TrapChance(supply->CarriedTraps(i)));
}

void QuestController::PlaceEnemyTrap(EnemyTrapSupply& supply, int point, float chance) {
    Node* at = trapTrasforms[point].Get();
    if (!at) return;
    Ref<SceneObject>& slot = activeTrap[point];
    auto place = [&] {
        slot = supply.SpawnEnemyTrap(point, at->Position() + Vector3(0, 1, 0), at->Rotation());
        if (slot) EventTrace::Emit("enemy_trap", {{"point", point}, {"chance", chance}});
    };
    if (!slot) {
        if (chance >= Random::Value()) place();
    } else if (Chargeable* trap = Chargeable::Of(slot.Get()); trap && trap->Status() == TrapStatus::active) {
        if (trap->SetBy() == WhoSetTheTrap::player && chance >= Random::Value()) {
            Engine::Current()->Destroy(slot.Get());
            place();
        }
    } else if (Chargeable* spent = Chargeable::Of(slot.Get())) {
        spent->Rearm();
    }
}

void QuestController::ChangeQuestLocalization() {
    const int running = _activeQuest ? _activeQuest->questNumber : -1;
    BuildChain();
    _activeQuest = QuestByNumber(running);
    UIElementsController* hud = UIElementsController::Instance.Get();
    if (!hud) return;
    if (Quest* saved = QuestByNumber(PlayerPrefs::GetInt(ConstNames::CURRENT_QUEST)); saved && hud->_taskText)
        hud->_taskText->text = saved->GetDescription();
    if (hud->_vendorTaskText && PlayerPrefs::GetInt(ConstNames::VENDOR_TASK) != 1 &&
        SceneController::GetActiveSceneInt() <= kLevelOneIndex)
        hud->_vendorTaskText->text = MyConstants::VendorTask;
}

}  // namespace qm
