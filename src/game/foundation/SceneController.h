#pragma once
// Where the player came from, carried from one scene to the next.
#include <string>

namespace qm {

class SceneController {
public:
    static std::string loadedLevelName;
    static bool fromGame;
    static bool catchUp;
    static std::string preSceneName;

    static std::string ActiveSceneName();
    static int GetActiveSceneInt();
    static void LoadLoadingScene(const std::string& sceneName);
    static void LoadMainMenu();
};

}  // namespace qm
