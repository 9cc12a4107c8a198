// quillmoor-bot: plays the game as a player does, from what it is shown. The game runs in
// this process, a frame at a time; between frames the bot reads the new lines of the event
// trace and the HUD's snapshot and sets the next frame's input. Nothing else of the game is
// open to it (src/bot includes no game header).
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bot/BotPlayer.h"
#include "game/foundation/GameSettings.h"
#include "game/hud/FPSDisplay.h"
#include "game/hud/HudSnapshot.h"
#include "game/hud/ServicesLoader.h"
#include "platform/core/Engine.h"
#include "platform/core/EngineSystems.h"
#include "platform/core/EventTrace.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/graphics/Screen.h"
#include "platform/input/Input.h"
#include "platform/io/SceneFile.h"
#include "platform/io/SceneManager.h"
#include "platform/render/Window.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/storage/SettingsFile.h"

using namespace qm;

namespace {

const char* kUsage =
    "usage: quillmoor-bot [--seed N] [--data-dir DIR] [--events FILE|-] [--window] [--scene NAME]\n"
    "                     [--minutes M] [--from-save DIR]\n"
    "  --seed N          the game's random seed, and the bot's (default 1)\n"
    "  --data-dir DIR    the game's data folder (default: a fresh one under /tmp, removed after)\n"
    "  --events FILE|-   the event trace, as the game's --events\n"
    "  --window          play in a window (at the fixed frame time, so the run is the headless one)\n"
    "  --scene NAME      start there instead of the start scene\n"
    "  --minutes M       give up after M minutes of game time (default 40)\n"
    "  --from-save DIR   (developer) start from a prepared game: DIR's files are copied into the\n"
    "                    data folder, its prefs.txt (lines 'Key number') written to the preferences\n";

// Prints the message and gives back exit code 2, so that main can report and leave in one return
// statement.
int Fail(const std::string& msg) {
    std::fprintf(stderr, "quillmoor-bot: %s\n", msg.c_str());
    return 2;
}

// New whole lines of a file another part of the process appends to.
class LineTail {
public:
    explicit LineTail(const std::string& path) : in_(path) {}
    // Returns the lines completed since the last call and holds back an unfinished one. If the
    // file ends in `{"a":1}`, a newline and `{"b"`, the first line is returned and `{"b"` is kept;
    // once `:2}` and a newline are appended, the next call returns `{"b":2}`.
    std::vector<std::string> Read() {
        std::vector<std::string> out;
        std::string line;
        while (std::getline(in_, line)) {
            // A last line without a newline still counts as a successful getline, but it sets the
            // end-of-file flag, which tells it from a whole line. When nothing at all is left,
            // getline fails and the loop ends by itself.
            if (in_.eof()) {  // no newline yet: the rest comes later
                partial_ += line;
                break;
            }
            out.push_back(partial_ + line);
            partial_.clear();
        }
        // Without this the end-of-file state would stay set and every later getline would fail at
        // once, however much had been appended.
        in_.clear();
        return out;
    }

private:
    // Stays open between calls, so the read position is what marks the lines already returned.
    std::ifstream in_;
    // The start of a line whose newline has not been seen yet; it can grow over several calls.
    std::string partial_;
};

// A prepared game: its save files into the data folder, its prefs.txt ("CurrentQuest 11"
// a line) into the preference store. Empty, or what went wrong.
std::string CopySave(const std::string& dir) {
    namespace fs = std::filesystem;
    std::error_code ec;
    // The error_code overloads turn file system errors into a returned message. If the folder
    // cannot be opened for listing, the loop below makes no pass and the final return reports ec.
    if (!fs::is_directory(dir, ec)) return "'" + dir + "' is not a folder";
    for (const fs::directory_entry& f : fs::directory_iterator(dir, ec)) {
        if (!f.is_regular_file()) continue;
        const std::string name = f.path().filename().string();
        if (name == "prefs.txt") {
            std::ifstream in(f.path());
            std::string key;
            long long value = 0;
            while (in >> key >> value) PlayerPrefs::SetInt(key, static_cast<int32_t>(value));
            // The loop above stops at the end of the file or at a pair it cannot read; stopping
            // short of the end means the second. Pairs before the bad one have already been set.
            if (!in.eof()) return "'" + f.path().string() + "' has a line that is not 'Key number'";
        } else if (!fs::copy_file(f.path(), DataFolder::FilePath(name), fs::copy_options::overwrite_existing,
                                  ec)) {
            return "'" + f.path().string() + "' could not be copied: " + ec.message();
        }
    }
    return ec ? "'" + dir + "' could not be read: " + ec.message() : std::string();
}

}  // namespace

int main(int argc, char** argv) {
    uint64_t seed = 1;
    std::string dataDir, events, scene, fromSave;
    bool window = false;
    double minutes = 40;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const char* v = i + 1 < argc ? argv[i + 1] : nullptr;
        // Parses the argument after the option and steps over it. The whole text has to be used
        // up, so `12x` is refused, and since the seed is unsigned, `-1` is refused as well.
        auto number = [&](auto& out) {
            if (!v) return false;
            ++i;
            auto [p, ec] = std::from_chars(v, v + std::strlen(v), out);
            return ec == std::errc() && *p == 0;
        };
        if (a == "--help") {
            std::fputs(kUsage, stdout);
            return 0;
        } else if (a == "--seed") {
            if (!number(seed)) return Fail("--seed needs a whole number");
        } else if (a == "--minutes") {
            if (!number(minutes) || minutes <= 0) return Fail("--minutes needs a number above 0");
        } else if (a == "--data-dir" || a == "--events" || a == "--scene" || a == "--from-save") {
            // An empty value is treated like a missing one. The chained conditional below picks
            // which string receives the value, and its `++i` steps past it.
            if (!v || !*v) return Fail(a + " needs a value");
            (a == "--data-dir" ? dataDir
             : a == "--events" ? events
             : a == "--scene"  ? scene
                               : fromSave) = argv[++i];
        } else if (a == "--window") {
            window = true;
        } else {
            return Fail("unknown option '" + a + "' (see --help)");
        }
    }

    // Remembered before dataDir is filled in, because only a folder made here may be deleted at
    // the end.
    const bool ownFolder = dataDir.empty();
    if (ownFolder) {
        // mkdtemp replaces the X's in place, so the template has to be a writable array and not a
        // string literal.
        char tmpl[] = "/tmp/quillmoor-bot-XXXXXX";
        if (!mkdtemp(tmpl)) return Fail("no fresh data folder could be made under /tmp");
        dataDir = tmpl;
    }
    if (const std::string why = DataFolder::WhyUnusable(dataDir); !why.empty())
        return Fail("--data-dir " + why);
    DataFolder::SetPath(dataDir);
    Log::SetFile(DataFolder::FilePath("quillmoor.log"));
    // The bot reads the trace as it is written: to the file asked for, else one of its own.
    const std::string tracePath =
        events.empty() || events == "-" ? DataFolder::FilePath("bot-events.jsonl") : events;
    if (std::string err; !EventTrace::Open(tracePath, &err)) return Fail(err);
    PlayerPrefs::EnsureOpen();
    // Needs the data folder set and the preferences open, since it writes to both. It also comes
    // before the settings are opened, so that a settings.ini among the copied files is the one
    // that gets read.
    if (!fromSave.empty())
        if (std::string err = CopySave(fromSave); !err.empty()) return Fail("--from-save " + err);
    SettingsFile::Open(DataFolder::FilePath("settings.ini"));
    GameSettings::Apply();
    // The bot is given the same seed further down, so one number sets both sources of chance.
    Random::InitState(seed);
    if (scene.empty())
        scene = SceneManager::BuildList().empty() ? "SimpleGameLevel" : SceneManager::BuildList()[0];

    if (window && !Window::Open(1280, 720, "Quillmoor bot", false)) return Fail("no window could be opened");
    int rc = 0;
    const auto wall0 = std::chrono::steady_clock::now();
    BotSummary summary;
    {
        // The engine and the bot live in an inner block, so they are destroyed before the window,
        // the preferences and the trace are closed below.
        Engine engine;
        InstallEngineSystems(engine, window ? Devices::Real : Devices::Null);
        // With no window to take a size from, the screen is set to the same 1280 x 720 the window
        // is opened with.
        if (!window) Screen::SetSize(1280, 720);
        EventTrace::Emit("run_started", {{"scene", scene},
                                         {"seed", std::to_string(seed)},
                                         {"width", Screen::Width()},
                                         {"height", Screen::Height()},
                                         {"windowed", window}});
        std::string err;
        if (!SceneManager::LoadSceneNow(engine, scene, &err)) return Fail(err);
        if (!FPSDisplay::Instance) InstantiateResource(ServicesLoader::kRunToolsTemplate);
        // Reads from the beginning of the file, so events emitted before this point, the
        // run_started line among them, reach the bot too.
        LineTail trace(tracePath);
        BotPlayer bot(seed);
        // Minutes times 60 seconds times 60 frames: the default 40 minutes allow 144,000 frames.
        const long long maxFrames = static_cast<long long>(minutes * 60 * 60);
        std::string lastDoing;
        const bool debug = std::getenv("QM_BOT_DEBUG") != nullptr;
        // The order within a pass matters: the bot first gets the trace lines and the HUD left by
        // the previous step, then sets its input, and only then does the engine step with that
        // input.
        for (long long frame = 0; frame < maxFrames && !Input::QuitRequested(); ++frame) {
            std::vector<std::string> lines = trace.Read();
            if (events == "-")
                for (const std::string& l : lines) std::printf("%s\n", l.c_str());
            const std::string hud = HudSnapshot::Json(engine);
            if (debug && frame % 300 == 0) Log::Info("bot: hud " + hud);
            bot.Frame(lines, hud, Engine::kDefaultFrameTime);
            // Checked before the step, so the game does not advance again once it is over or the
            // bot has given up.
            if (bot.Senses().gameOver || bot.GaveUp()) break;
            if (debug && frame % 30 == 0)
                Log::Info("bot: frame " + std::to_string(frame) + " " + bot.Belief());
            // Logged only when the text changes; otherwise the log would gain a line on every
            // frame.
            if (const std::string doing = bot.Doing(); doing != lastDoing) {
                Log::Info("bot: " + doing);
                lastDoing = doing;
            }
            engine.Step(Engine::kDefaultFrameTime);
        }
        engine.ApplicationQuit();
        // Copied out here because the bot ends with this block, while the report is printed after
        // everything is closed.
        summary = bot.Summary();
    }
    if (window) Window::Close();
    PlayerPrefs::Close();
    EventTrace::Close();
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wall0).count();
    // When the trace goes to standard output the summary moves to stderr, so a reader of the JSON
    // lines does not meet a line of another kind.
    std::fprintf(events == "-" ? stderr : stdout,
                 "bot: seed=%llu quests=%d last_quest=%d game_over=%s game_time=%.0fs wall=%.0fs catches=%d "
                 "revivals=%d apples_spent=%d stopped_at=\"%s\"\n",
                 static_cast<unsigned long long>(seed), summary.questsFinished, summary.lastQuest,
                 summary.gameOver ? "yes" : "no", summary.gameTime, wall, summary.catches, summary.revivals,
                 summary.applesSpent, summary.doing.c_str());
    // Comes after the preferences and the trace are closed, as both keep their files in this
    // folder.
    if (ownFolder) std::filesystem::remove_all(dataDir);
    return rc;
}
