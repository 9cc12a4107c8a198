#include "platform/io/Resources.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace qm {
namespace {

// An installed binary's assets: QM_INSTALLED_ASSETS is the data folder relative to the
// binaries' folder (../share/quillmoor), so a relocated prefix works as well as /usr.
std::string InstalledRootOrEmpty() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return {};
    fs::path root = (exe.parent_path() / QM_INSTALLED_ASSETS).lexically_normal();
    if (!fs::is_directory(root / "resources", ec)) return {};
    return root.string();
}

std::string& Root() {
    static std::string root = [] {
        if (const char* env = std::getenv("QM_ASSETS")) return std::string(env);
        std::string installed = InstalledRootOrEmpty();
        if (!installed.empty()) return installed;
        std::error_code ec;
        // Not installed: the working folder's checkout first, then the source tree it was built from.
        if (fs::is_directory("assets/resources", ec)) return std::string("assets");
        return std::string(QM_SOURCE_ASSETS);
    }();
    return root;
}

const char* kExtensions[] = {"", ".json", ".bytes", ".xml", ".png", ".txt", ".wav", ".ogg"};

}  // namespace

void Resources::SetAssetsRoot(const std::string& root) {
    Root() = root;
}
const std::string& Resources::AssetsRoot() {
    return Root();
}

std::string Resources::ResolvePath(std::string_view resourcePath) {
    std::string rel(resourcePath);
    // Resource paths never climb out of the resources folder.
    if (rel.find("..") != std::string::npos) return {};
    while (!rel.empty() && rel.front() == '/') rel.erase(rel.begin());
    fs::path base = fs::path(Root()) / "resources";
    std::error_code ec;
    for (const char* ext : kExtensions) {
        fs::path p = base / (rel + ext);
        if (fs::is_regular_file(p, ec)) return p.string();
    }
    return {};
}

std::optional<std::vector<uint8_t>> ReadFileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::vector<uint8_t> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return data;
}

std::optional<std::string> ReadFileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return ss.str();
}

std::optional<std::vector<uint8_t>> Resources::LoadBytes(std::string_view resourcePath) {
    std::string p = ResolvePath(resourcePath);
    if (p.empty()) return std::nullopt;
    return ReadFileBytes(p);
}

std::optional<std::string> Resources::LoadText(std::string_view resourcePath) {
    std::string p = ResolvePath(resourcePath);
    if (p.empty()) return std::nullopt;
    return ReadFileText(p);
}

std::vector<std::string> Resources::List(std::string_view folder) {
    std::vector<std::string> out;
    std::string rel(folder);
    if (rel.find("..") != std::string::npos) return out;
    fs::path dir = fs::path(Root()) / "resources" / rel;
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) return out;
    std::string prefix = rel;
    if (!prefix.empty() && prefix.back() != '/') prefix += '/';
    for (const auto& e : fs::directory_iterator(dir, ec))
        if (e.is_regular_file()) out.push_back(prefix + e.path().stem().string());
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace qm
