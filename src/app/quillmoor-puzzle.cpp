// quillmoor-puzzle: solve, encode and decode sliding-block boards, and generate the
// packaged levels. Bad input gives one line on stderr and exit code 2; a board too large
// to search gives one line on stdout and exit code 3.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "game/puzzle/BoardText.h"
#include "game/puzzle/LevelData.h"
#include "game/puzzle/LevelGenerator.h"
#include "game/puzzle/LevelSaver.h"
#include "game/puzzle/Puzzle.h"
#include "platform/core/Log.h"
#include "platform/io/Resources.h"
#include "platform/storage/DataFolder.h"

namespace {

using namespace qm;

constexpr std::uintmax_t kMaxLevelFileBytes = 1 << 20;
constexpr int kExitBadInput = 2;
constexpr int kExitTooLarge = 3;

struct Failure {
    std::string message;
};

[[noreturn]] void Fail(const std::string& message) {
    throw Failure{message};
}

void Usage() {
    std::cout
        << "usage:\n"
           "  quillmoor-puzzle solve [--board TEXT | --level FILE] [--max-nodes N]\n"
           "                                      (board text from stdin otherwise)\n"
           "  quillmoor-puzzle encode --board TEXT --out FILE\n"
           "  quillmoor-puzzle decode FILE\n"
           "  quillmoor-puzzle save --id N --board TEXT [--folder DIR]   the editor's level_N.txt\n"
           "  quillmoor-puzzle load --id N [--folder DIR]                (folder: Assets/Resources/Levels)\n"
           "  quillmoor-puzzle generate --out DIR [--seed N] [--climbs N] [--steps N] [--include TEXT]\n"
           "Board text: rows split by newlines or '/', '.' empty, one letter per block, 'A' the player's.\n"
           "solve prints \"moves N\" and one line per move, or \"unsolvable\", or \"too large\" when the\n"
           "search would create more than --max-nodes positions (default: the game's own budget).\n"
           "Exit codes: 0 answered (solved or unsolvable), 2 bad input, 3 too large to search.\n";
}

// --name value pairs after the subcommand; bare words are kept in order.
struct Args {
    std::map<std::string, std::string> options;
    std::vector<std::string> words;
};

Args ParseArgs(int argc, char** argv, int from) {
    Args a;
    for (int i = from; i < argc; ++i) {
        std::string s = argv[i];
        if (s.rfind("--", 0) == 0) {
            if (i + 1 >= argc) Fail("option " + s + " needs a value");
            a.options[s.substr(2)] = argv[++i];
        } else {
            a.words.push_back(s);
        }
    }
    return a;
}

void AllowOnly(const Args& a, std::initializer_list<const char*> names, std::size_t maxWords) {
    for (const auto& [k, v] : a.options) {
        bool ok = false;
        for (const char* n : names) ok = ok || k == n;
        if (!ok) Fail("unknown option --" + k);
    }
    if (a.words.size() > maxWords) Fail("unexpected argument " + a.words[maxWords]);
}

Board ParseBoardText(const std::string& text, std::string* labels) {
    std::string error;
    auto b = BoardText::Parse(text, error, labels);
    if (!b) Fail(error);
    return *b;
}

int ToInt(const std::string& s, const char* what) {
    try {
        std::size_t used = 0;
        int v = std::stoi(s, &used);
        if (used == s.size() && v >= 0) return v;
    } catch (...) {
    }
    Fail(std::string("bad ") + what + " " + s);
}

// Standard input up to the size of any board text, read in pieces so that a huge input
// is refused without being stored first.
std::string ReadBoardFromStdin() {
    std::string text;
    char piece[4096];
    while (std::cin.read(piece, sizeof piece) || std::cin.gcount() > 0) {
        text.append(piece, std::size_t(std::cin.gcount()));
        if (text.size() > BoardText::kMaxTextBytes)
            Fail("standard input is longer than " + std::to_string(BoardText::kMaxTextBytes / 1024) +
                 " KB, more than any board text");
    }
    return text;
}

LevelData ReadLevelFile(const std::string& path) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) Fail("no level file " + path);
    if (std::filesystem::file_size(path, ec) > kMaxLevelFileBytes) Fail(path + " is too large for a level");
    auto bytes = ReadFileBytes(path);
    if (!bytes) Fail("cannot read " + path);
    LevelData level;
    std::string error;
    if (LevelData::Deserialize(*bytes, level, error) != LevelData::ReadResult::Ok) Fail(path + ": " + error);
    return level;
}

// Whole or not at all: a failed write keeps the file that was there.
void WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    const std::string_view contents(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    if (!DataFolder::WriteAtomic(path, contents)) Fail("cannot write " + path);
}

std::string MoveLine(const Board& from, const Board& to, const std::string& labels) {
    const int32_t i = to.HighlightIndex();
    const Block& a = from.Blocks()[std::size_t(i)];
    const Block& b = to.Blocks()[std::size_t(i)];
    const int32_t delta = a.IsHorizontal() ? b.Column() - a.Column() : b.Row() - a.Row();
    const char* dir = a.IsHorizontal() ? (delta > 0 ? "right" : "left") : (delta > 0 ? "down" : "up");
    const char name =
        std::size_t(i) < labels.size() ? labels[std::size_t(i)] : BoardText::DefaultLabel(std::size_t(i));
    return std::string(1, name) + " " + dir + " " + std::to_string(delta < 0 ? -delta : delta);
}

int Solve(const Args& a) {
    AllowOnly(a, {"board", "level", "max-nodes"}, 0);
    if (a.options.count("board") && a.options.count("level")) Fail("give --board or --level, not both");
    Board board;
    std::string labels;
    if (auto it = a.options.find("board"); it != a.options.end()) {
        board = ParseBoardText(it->second, &labels);
    } else if (auto lv = a.options.find("level"); lv != a.options.end()) {
        board = ReadLevelFile(lv->second).CreateBoard();
    } else {
        board = ParseBoardText(ReadBoardFromStdin(), &labels);
    }
    const std::size_t budget = a.options.count("max-nodes")
                                   ? std::size_t(ToInt(a.options.at("max-nodes"), "max-nodes"))
                                   : Puzzle::NodeBudget(board);
    Puzzle::SearchResult result = Puzzle::Solve(board, budget);
    if (result.outcome == Puzzle::SearchOutcome::TooLarge) {
        std::cout << "too large: gave up after " << result.stats.nodes << " positions without an answer\n";
        return kExitTooLarge;
    }
    if (result.outcome == Puzzle::SearchOutcome::Unsolvable) {
        std::cout << "unsolvable\n";
        return 0;
    }
    const BoardSolution* sln = &*result.solution;
    std::vector<Board> path = sln->ToArray();
    std::cout << "moves " << sln->MoveCount << "\n";
    for (std::size_t k = 1; k < path.size(); ++k) std::cout << MoveLine(path[k - 1], path[k], labels) << "\n";
    return 0;
}

int Encode(const Args& a) {
    AllowOnly(a, {"board", "out"}, 0);
    if (!a.options.count("board")) Fail("encode needs --board TEXT");
    if (!a.options.count("out")) Fail("encode needs --out FILE");
    const LevelData level = LevelData::FromBoard(ParseBoardText(a.options.at("board"), nullptr));
    std::string error;
    if (!level.Validate(error)) Fail("not a level the game can load: " + error);
    WriteFile(a.options.at("out"), level.Serialize());
    return 0;
}

int Decode(const Args& a) {
    AllowOnly(a, {}, 1);
    if (a.words.empty()) Fail("decode needs a level FILE");
    std::string error;
    auto text = BoardText::Format(ReadLevelFile(a.words[0]).CreateBoard(), error);
    if (!text) Fail(a.words[0] + ": " + error);
    std::cout << *text << "\n";
    return 0;
}

// The editor's files by level number, through the editor's own saver.
int SaveById(const Args& a) {
    AllowOnly(a, {"id", "board", "folder"}, 0);
    if (!a.options.count("id")) Fail("save needs --id N");
    if (!a.options.count("board")) Fail("save needs --board TEXT");
    const int id = ToInt(a.options.at("id"), "id");
    const LevelData level = LevelData::FromBoard(ParseBoardText(a.options.at("board"), nullptr));
    std::string error;
    if (!level.Validate(error)) Fail("not a level the game can load: " + error);
    if (a.options.count("folder")) LevelSaver::SetLevelFolder(a.options.at("folder"));
    std::error_code ec;
    std::filesystem::create_directories(LevelSaver::LevelFolder(), ec);
    if (!LevelSaver::SaveLevel(level, id)) Fail("cannot write " + LevelSaver::LevelPath(id));
    std::cout << LevelSaver::LevelPath(id) << "\n";
    return 0;
}

int LoadById(const Args& a) {
    AllowOnly(a, {"id", "folder"}, 0);
    if (!a.options.count("id")) Fail("load needs --id N");
    const int id = ToInt(a.options.at("id"), "id");
    if (a.options.count("folder")) LevelSaver::SetLevelFolder(a.options.at("folder"));
    const std::string path = LevelSaver::LevelPath(id);
    std::string error;
    auto text = BoardText::Format(ReadLevelFile(path).CreateBoard(), error);
    if (!text) Fail(path + ": " + error);
    std::cout << *text << "\n";
    return 0;
}

// The shipped ladder, each level at least as long as the one before: four small boards to
// learn on, then 6 x 6 from a warm-up to the 51-move board (give it with --include).
// Level 6 is the one the house's key puzzle opens with, so it is kept fair.
std::vector<LevelGenerator::Wanted> Plan() {
    std::vector<LevelGenerator::Wanted> plan{{5, 2}, {5, 3}, {5, 4}, {5, 5}, {6, 6}, {6, 8}};
    for (int k = 7; k <= 44; ++k) plan.push_back({6, 9 + (k - 7) * 40 / 37});
    plan.push_back({6, 51});
    return plan;
}

int Generate(const Args& a) {
    AllowOnly(a, {"out", "seed", "climbs", "steps", "include"}, 0);
    if (!a.options.count("out")) Fail("generate needs --out DIR");
    const std::string dir = a.options.at("out");
    const int seed = a.options.count("seed") ? ToInt(a.options.at("seed"), "seed") : 1;
    const int climbs = a.options.count("climbs") ? ToInt(a.options.at("climbs"), "climbs") : 50;
    const int steps = a.options.count("steps") ? ToInt(a.options.at("steps"), "steps") : 250;
    std::vector<Board> known;
    if (a.options.count("include")) known.push_back(ParseBoardText(a.options.at("include"), nullptr));
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (!std::filesystem::is_directory(dir, ec)) Fail("cannot create " + dir);
    LevelGenerator gen{uint32_t(seed)};
    // Up to 12 moves the hint's search stays within 6,000 generated boards, beyond within 40,000.
    std::vector<LevelGenerator::Level> levels = gen.Generate(
        Plan(), climbs, steps, known, [](int32_t moves) { return std::size_t(moves <= 12 ? 6000 : 40000); });
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const std::string name = "Level_" + std::to_string(i + 1);
        WriteFile((std::filesystem::path(dir) / (name + ".bytes")).string(),
                  LevelData::FromBoard(levels[i].board).Serialize());
        std::string error;
        std::string text = BoardText::Format(levels[i].board, error).value_or(error);
        for (char& c : text)
            if (c == '\n') c = '/';
        std::cout << name << " moves " << levels[i].moves << " " << text << "\n";
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    qm::Log::SetEcho(false);
    if (argc < 2) {
        std::cerr << "quillmoor-puzzle: no command (solve, encode, decode, save, load, generate; --help for "
                     "usage)\n";
        return kExitBadInput;
    }
    const std::string cmd = argv[1];
    try {
        if (cmd == "--help" || cmd == "help") {
            Usage();
            return 0;
        }
        Args a = ParseArgs(argc, argv, 2);
        if (cmd == "solve") return Solve(a);
        if (cmd == "encode") return Encode(a);
        if (cmd == "decode") return Decode(a);
        if (cmd == "generate") return Generate(a);
        if (cmd == "save") return SaveById(a);
        if (cmd == "load") return LoadById(a);
        Fail("unknown command " + cmd + " (solve, encode, decode, save, load, generate)");
    } catch (const Failure& f) {
        std::cerr << "quillmoor-puzzle: " << f.message << "\n";
        return kExitBadInput;
    } catch (const std::exception& e) {
        std::cerr << "quillmoor-puzzle: " << e.what() << "\n";
        return kExitBadInput;
    }
}
