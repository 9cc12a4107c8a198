#include "game/enemies/EnemyPoints.h"

#include <algorithm>

#include "game/enemies/EnemyController.h"
#include "game/foundation/ConstNames.h"
#include "game/foundation/SceneController.h"
#include "game/quests/QuestController.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/EventTrace.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/storage/PlayerPrefs.h"

namespace qm {

REGISTER_COMPONENT(EnemyPoints);

std::vector<Ref<Node>> EnemyPoints::_pointsList;

namespace {
constexpr int kLevelOneIndex = 3;
}

void EnemyPoints::Awake() {
    InitPointList();
}

void EnemyPoints::OnEnable() {
    questSub_ = QuestController::QuestActionsEvent.Subscribe([this] { OnQuestActions(); });
}

void EnemyPoints::OnDisable() {
    questSub_.Reset();
}

std::vector<Ref<Node>> EnemyPoints::Collect(const std::string& group) {
    std::vector<SceneObject*> found;
    for (SceneObject* o : Engine::Current()->FindObjectsWithTag("NavPoint")) {
        SceneObject* parent = o->Parent();
        if (parent && parent->name == group) found.push_back(o);
    }
    std::sort(found.begin(), found.end(), [](SceneObject* a, SceneObject* b) { return a->name < b->name; });
    std::stable_sort(found.begin(), found.end(),
                     [](SceneObject* a, SceneObject* b) { return a->name.size() < b->name.size(); });
    std::vector<Ref<Node>> points;
    points.reserve(found.size());
    for (SceneObject* o : found) points.emplace_back(&o->node);
    return points;
}

void EnemyPoints::Fill(const std::string& group) {
    _pointsList = Collect(group);
    _points = _pointsList;
    Log::Info("EnemyPoints: chapter " + std::to_string(PlayerPrefs::GetInt(ConstNames::CURRENT_CHAPTER)));
    EventTrace::Emit("patrol_points", {{"group", group}, {"count", static_cast<int>(_pointsList.size())}});
}

void EnemyPoints::InitPointList() {
    Fill(std::to_string(PlayerPrefs::GetInt(ConstNames::CURRENT_CHAPTER)));
}

void EnemyPoints::InitPointsChapterThree(int quest) {
    Fill(std::to_string(quest));
}

void EnemyPoints::OnQuestActions() {
    QuestController* quests = QuestController::Instance.Get();
    if (!quests || !quests->_activeQuest) return;
    const int quest = quests->_activeQuest->questNumber;
    const bool levelOne = SceneController::GetActiveSceneInt() == kLevelOneIndex;
    EnemyController* neighbour = EnemyController::Instance;
    const bool neighbourActive = neighbour && neighbour->gameObject()->ActiveInHierarchy();
    if (quest == 0 || quest == 2 || (quest >= 5 && quest <= 7 && !quests->StartingNextQuest())) {
        InitPointList();
    } else if (quest >= 8 && quest <= 14 && !levelOne) {
        InitPointsChapterThree(std::min(quest, 10));
        if (quest >= 9 && neighbourActive) neighbour->StartWaitOnPoint();
    }
}

}  // namespace qm
