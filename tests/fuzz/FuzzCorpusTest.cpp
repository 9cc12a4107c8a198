// Every seed of every fuzz target (fuzz/corpus/) and every hostile file (tests/fixtures/
// hostile/) through the fuzz entries: the same code the fuzzer drives, here under the test
// build's sanitizers. An entry aborts on a broken promise, so passing means each input was
// read (or refused) within its limits.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "fuzz/FuzzEntries.h"
#include "platform/core/Log.h"

namespace {

namespace fs = std::filesystem;
using Entry = int (*)(const uint8_t*, std::size_t);

const std::map<std::string, Entry>& EntriesByTarget() {
    static const std::map<std::string, Entry> entries{{"level", qm::fuzz::ReadLevel},
                                                      {"language", qm::fuzz::ReadLanguageTable},
                                                      {"scene", qm::fuzz::ReadScene},
                                                      {"board", qm::fuzz::ReadBoardText},
                                                      {"inventory", qm::fuzz::ReadInventoryJson},
                                                      {"legacy_inventory", qm::fuzz::ReadLegacyInventory}};
    return entries;
}

std::vector<uint8_t> Bytes(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

std::vector<fs::path> FilesIn(const fs::path& dir) {
    std::vector<fs::path> files;
    for (const auto& e : fs::directory_iterator(dir))
        if (e.is_regular_file()) files.push_back(e.path());
    std::sort(files.begin(), files.end());
    return files;
}

void Replay(Entry entry, const fs::path& file) {
    SCOPED_TRACE(file.string());
    const std::vector<uint8_t> bytes = Bytes(file);
    EXPECT_EQ(entry(bytes.data(), bytes.size()), 0);
}

TEST(FuzzCorpusTest, EveryTargetHasSeedsAndEverySeedReplays) {
    const fs::path corpus = QM_FUZZ_CORPUS;
    qm::Log::SetEcho(false);
    for (const auto& [target, entry] : EntriesByTarget()) {
        const std::vector<fs::path> seeds = FilesIn(corpus / target);
        EXPECT_GE(seeds.size(), 3u) << target;
        for (const fs::path& seed : seeds) Replay(entry, seed);
    }
}

// The hostile files go to the entry of their reader, told by their extension (inventory
// files, JSON too, by their names' "inv_").
TEST(FuzzCorpusTest, EveryHostileFileReplays) {
    const std::map<std::string, std::string> targetByExtension{{".bytes", "level"},
                                                               {".xml", "language"},
                                                               {".json", "scene"},
                                                               {".txt", "board"},
                                                               {".dat", "legacy_inventory"}};
    qm::Log::SetEcho(false);
    std::size_t replayed = 0;
    for (const fs::path& file : FilesIn(fs::path(QM_TEST_FIXTURES) / "hostile")) {
        auto target = targetByExtension.find(file.extension().string());
        if (target == targetByExtension.end()) continue;  // the folder's README
        const bool inventory = file.filename().string().rfind("inv_", 0) == 0 && file.extension() == ".json";
        Replay(EntriesByTarget().at(inventory ? "inventory" : target->second), file);
        ++replayed;
    }
    EXPECT_GE(replayed, 16u);  // at least those listed in the README
}

}  // namespace
