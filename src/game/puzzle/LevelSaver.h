#pragma once
#include <optional>
#include <string>

#include "game/puzzle/LevelData.h"

namespace qm {

// The level files: packaged levels ("Levels/Level_" + id) for the game, and the editor's
// files ("level_" + id + ".txt", binary despite the name) in the editor's level folder.
class LevelSaver {
public:
    static std::optional<LevelData> LoadFromResources(int id);
    static std::optional<LevelData> LoadLevel(int id);
    static bool SaveLevel(const LevelData& level, int id);

    // "Assets/Resources/Levels" under the working folder unless set (tools, tests).
    static std::string LevelFolder();
    static void SetLevelFolder(const std::string& folder);
    static std::string LevelPath(int id);
};

}  // namespace qm
