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
    // The loading screen is up, or was asked for this frame (scene switches happen at the
    // frame's end): nothing should cover it.
    static bool LoadingScreenAhead();

private:
    static const void* loadingAskedBy_;  // the engine that asked, at that frame
    static int loadingAskedAtFrame_;
};

}  // namespace qm
