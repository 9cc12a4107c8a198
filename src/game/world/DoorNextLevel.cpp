#include "game/world/DoorNextLevel.h"

#include "game/foundation/ConstNames.h"
#include "game/foundation/SceneController.h"
#include "game/quests/QuestController.h"
#include "game/services/AdsManagerNew.h"
#include "game/services/Analitics.h"
#include "game/world/WorldPlayer.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/EventTrace.h"
#include "platform/core/Fields.h"
#include "platform/core/LevelContext.h"
#include "platform/core/Log.h"
#include "platform/core/Node.h"
#include "platform/storage/PlayerPrefs.h"

namespace qm {

REGISTER_COMPONENT(DoorNextLevel);

namespace {
constexpr const char* kOpenedTimes = "NextLevelDoorOpenedTimes";
// A chapter-3 game that leaves "Level_2" goes back to chapter 2, quest 5.
constexpr int kRollBackChapter = 2;
constexpr int kRollBackQuest = 5;
}  // namespace

void DoorNextLevel::Reflect(Fields& f) {
    f("spawn", spawn);
    f("nextLevelName", nextLevelName);
}

bool DoorNextLevel::ArrivedThroughAnExit() {
    // Entered from the menu or reloaded after a capture: the level's own start applies.
    const std::string& from = SceneController::preSceneName;
    return !from.empty() && from != ConstNames::MENU_SCENE && !SceneController::catchUp;
}

void DoorNextLevel::Start() {
    if (ArrivedThroughAnExit()) StartRoutine(PlaceAtSpawn());
    Analitics::CheckInternetConnection(SceneController::ActiveSceneName());
}

Routine DoorNextLevel::PlaceAtSpawn() {
    co_await WaitUntil([this] { return static_cast<bool>(spawn); });
    WorldPlayer* player = Context().GetOrNull<WorldPlayer>();
    if (!player) {
        Log::Warn("level exit " + gameObject()->Path() + ": no player to place at its spawn point");
        co_return;
    }
    player->PlacePlayer(spawn->Position(), spawn->Rotation());
    EventTrace::Emit("player_placed", {{"at", gameObject()->name}, {"position", spawn->Position()}});
}

void DoorNextLevel::OpenDoor() {
    if (nextLevelName.empty()) {
        Log::Error("level exit " + gameObject()->Path() + " names no level: set its nextLevelName");
        return;
    }
    const int times = PlayerPrefs::GetInt(kOpenedTimes, 0) + 1;
    PlayerPrefs::SetInt(kOpenedTimes, times);
    if (times == 1) Analitics::ChapterEndEvent();
    if (PlayerPrefs::GetInt(ConstNames::CURRENT_CHAPTER, 0) > kRollBackChapter &&
        SceneController::ActiveSceneName() == ConstNames::LEVEL_2)
        QuestController::SaveProgress(kRollBackQuest, kRollBackChapter);
    SceneController::catchUp = false;
    EventTrace::Emit("level_exit", {{"name", gameObject()->name}, {"to", nextLevelName}});
    SceneController::LoadLoadingScene(nextLevelName);
    // After the loading screen is asked for: the card waits for the next level's start.
    AdsManagerNew::Interstitial("ad_level_start");
}

}  // namespace qm
