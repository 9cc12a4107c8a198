#include "game/foundation/SceneController.h"

#include "game/foundation/ConstNames.h"
#include "platform/core/Engine.h"
#include "platform/core/EventTrace.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/io/SceneManager.h"

namespace qm {

std::string SceneController::loadedLevelName;
bool SceneController::fromGame = false;
bool SceneController::catchUp = false;
std::string SceneController::preSceneName;
const void* SceneController::loadingAskedBy_ = nullptr;
int SceneController::loadingAskedAtFrame_ = -1;

std::string SceneController::ActiveSceneName() {
    Engine* engine = Engine::Current();
    return engine ? engine->ActiveScene().name : std::string();
}

int SceneController::GetActiveSceneInt() {
    Engine* engine = Engine::Current();
    return engine ? engine->ActiveScene().buildIndex : -1;
}

void SceneController::LoadLoadingScene(std::string_view sceneName) {
    loadingAskedBy_ = Engine::Current();
    loadingAskedAtFrame_ = Time::frameCount;
    preSceneName = ActiveSceneName();
    loadedLevelName = std::string(sceneName);
    EventTrace::Emit("scene_requested", {{"scene", loadedLevelName}, {"from", preSceneName}});
    if (!SceneManager::ResolveScenePath(ConstNames::LOADING_SCENE).empty()) {
        SceneManager::LoadScene(ConstNames::LOADING_SCENE);
        return;
    }
    Log::Info("SceneController: no loading screen in this build, loading " + loadedLevelName + " directly");
    SceneManager::LoadScene(loadedLevelName);
}

bool SceneController::LoadingScreenAhead() {
    const bool askedNow = loadingAskedBy_ == Engine::Current() && loadingAskedAtFrame_ == Time::frameCount;
    return askedNow || ActiveSceneName() == ConstNames::LOADING_SCENE;
}

void SceneController::LoadMainMenu() {
    EventTrace::Emit("scene_requested", {{"scene", ConstNames::MENU_SCENE}, {"from", ActiveSceneName()}});
    SceneManager::LoadScene(ConstNames::MENU_SCENE);
}

}  // namespace qm
