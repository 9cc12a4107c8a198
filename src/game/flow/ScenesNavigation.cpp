/*
 * Forwards scene changes to SceneManager and keeps no state; the plain and the background way to
 * the menu load the same scene.
 */
#include "game/flow/ScenesNavigation.h"

#include "game/foundation/ConstNames.h"
#include "platform/io/SceneManager.h"

namespace qm {

void ScenesNavigation::ToMainMenu() {
    SceneManager::LoadScene(ConstNames::MENU_SCENE);
}

std::shared_ptr<AsyncOperation> ScenesNavigation::ToMainMenuAsync() {
    return SceneManager::LoadSceneAsync(ConstNames::MENU_SCENE);
}

void ScenesNavigation::RestartLevel(int levelIndex) {
    SceneManager::LoadScene(levelIndex);
}

}  // namespace qm
