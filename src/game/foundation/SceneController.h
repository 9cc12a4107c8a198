#pragma once
// What one scene tells the next: which level the loading screen loads, whether the level
// was entered from inside the game or after a capture, and which scene asked for it.
#include <string>
#include <string_view>

namespace qm {

class SceneController {
public:
    static std::string loadedLevelName;
    static bool fromGame;
    static bool catchUp;
    static std::string preSceneName;

    static std::string ActiveSceneName();
    static int GetActiveSceneInt();
    // Goes through the loading screen to `sceneName`; straight to the level while the
    // build has no loading screen.
    static void LoadLoadingScene(std::string_view sceneName);
    static void LoadMainMenu();
};

}  // namespace qm
