#pragma once
// Scene changes for buttons set up in scenes.
#include <memory>

namespace qm {

struct AsyncOperation;

class ScenesNavigation {
public:
    static void ToMainMenu();
    // Loads the menu in the background; the operation tells when it is done.
    static std::shared_ptr<AsyncOperation> ToMainMenuAsync();
    static void RestartLevel(int levelIndex);
};

}  // namespace qm
