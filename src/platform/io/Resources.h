#pragma once
// Packaged content under assets/resources, addressed by resource path ("Levels/Level_1").
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qm {

class Resources {
public:
    // Root of the packaged assets (the folder holding scenes/ and resources/): $QM_ASSETS,
    // else the installed ../share/quillmoor beside the binary's folder, else ./assets, else
    // the source tree's assets/.
    static void SetAssetsRoot(const std::string& root);
    static const std::string& AssetsRoot();

    // Resolves a resource path to a file: tries the path as given, then with
    // ".json", ".bytes", ".xml", ".png", ".txt", ".wav", ".ogg". Empty when absent.
    static std::string ResolvePath(std::string_view resourcePath);

    static std::optional<std::vector<uint8_t>> LoadBytes(std::string_view resourcePath);
    static std::optional<std::string> LoadText(std::string_view resourcePath);

    // Lists resource paths directly under a folder ("InventorySprites/"), without extensions.
    static std::vector<std::string> List(std::string_view folder);
};

// Whole-file helpers shared by resources and the data folder.
std::optional<std::vector<uint8_t>> ReadFileBytes(const std::string& path);
std::optional<std::string> ReadFileText(const std::string& path);

}  // namespace qm
