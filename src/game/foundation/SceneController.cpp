#include "game/foundation/SceneController.h"

#include "game/foundation/ConstNames.h"
#include "platform/io/SceneManager.h"

namespace qm {

std::string SceneController::loadedLevelName;
bool SceneController::fromGame = false;
bool SceneController::catchUp = false;
std::string SceneController::preSceneName;

std::string SceneController::ActiveSceneName() {
    return SceneManager::GetActiveScene().name;
}

int SceneController::GetActiveSceneInt() {
    return SceneManager::GetActiveScene().buildIndex;
}

void SceneController::LoadLoadingScene(const std::string& sceneName) {
    preSceneName = ActiveSceneName();
    loadedLevelName = sceneName;
    SceneManager::LoadScene(ConstNames::LOADING_SCENE);
}

void SceneController::LoadMainMenu() {
    SceneManager::LoadScene(ConstNames::MENU_SCENE);
}

}  // namespace qm
