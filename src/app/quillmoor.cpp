// quillmoor: the game. Windowed by default; --headless steps the engine with a fixed
// frame time and no window, for tests, benchmarks and the bot.
#include <charconv>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "app/AppRunner.h"
#include "app/Replay.h"
#include "game/foundation/GameSettings.h"
#include "platform/core/Engine.h"
#include "platform/core/EventTrace.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/input/InputRecording.h"
#include "platform/io/Resources.h"
#include "platform/io/SceneManager.h"
#include "platform/services/PushInbox.h"
#include "platform/services/PushService.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/storage/SettingsFile.h"

using namespace qm;

namespace {

const char* kUsage =
    "usage: quillmoor [options]\n"
    "  --headless          run without a window at a fixed 1/60 s frame\n"
    "  --scene NAME|PATH   scene to start (default: the start scene, the policy window)\n"
    "  --frames N          headless: frames to run (default 600); windowed: quit after N frames\n"
    "  --seed N            seed of the random source\n"
    "  --data-dir DIR      folder for preferences, saves and the log\n"
    "  --screenshot PATH   in the window: step 60 frames (or N), write the last to PATH (PNG)\n"
    "  --input-script FILE play scripted input (axes, presses, touches at given times)\n"
    "  --events FILE|-     write every game event to FILE (or stdout) as JSON lines; see docs/events.md\n"
    "  --width W --height H  window size (default 1280 x 720)\n"
    "  --record FILE      write every frame's input, frame time, seed and screen to FILE\n"
    "  --replay FILE      play a recording again, headless, with its frame times and screen\n"
    "  --replay-check TRACE  with --replay: hold the trace against the recorded run's, say where they part\n"
    "  --fps-log FILE      write a line per frame: its number, its time in ms, its parts' times\n"
    "  --profile           at exit, print the frame times and each part's (the renderer's passes)\n"
    "  --version           print the version\n"
    "  --help              this text\n";

constexpr int kMaxFrames = 1'000'000'000;
// A window smaller than this shows nothing of the HUD; larger than any display or texture.
constexpr int kMinWindowSide = 64;
constexpr int kMaxWindowSide = 16384;

// The whole of `s` as a decimal number within [lo, hi].
template <typename T>
bool ParseNumber(const char* s, T lo, T hi, T& out) {
    const char* e = s + std::strlen(s);
    T n{};
    auto [p, ec] = std::from_chars(s, e, n);
    if (ec != std::errc() || p != e || e == s || n < lo || n > hi) return false;
    out = n;
    return true;
}

int Fail(const std::string& msg) {
    std::fprintf(stderr, "quillmoor: %s\n", msg.c_str());
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    AppOptions opt;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // The next argument; an empty one counts as missing (it would quietly mean "none").
        auto value = [&](const char* flag) -> const char* {
            if (i + 1 >= argc) return nullptr;
            (void)flag;
            const char* v = argv[++i];
            return *v ? v : nullptr;
        };
        if (a == "--help" || a == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        } else if (a == "--version") {
            std::printf("quillmoor %s\n", QM_VERSION);
            return 0;
        } else if (a == "--headless") {
            opt.headless = true;
        } else if (a == "--scene") {
            const char* v = value("--scene");
            if (!v) return Fail("--scene needs a scene name or path");
            opt.scene = v;
        } else if (a == "--frames") {
            const char* v = value("--frames");
            if (!v || !ParseNumber(v, 0, kMaxFrames, opt.frames))
                return Fail("--frames needs a whole number from 0 to " + std::to_string(kMaxFrames));
            opt.framesGiven = true;
        } else if (a == "--seed") {
            const char* v = value("--seed");
            if (!v || !ParseNumber(v, uint64_t{0}, UINT64_MAX, opt.seed))
                return Fail("--seed needs a whole number from 0 to " + std::to_string(UINT64_MAX));
        } else if (a == "--width" || a == "--height") {
            const char* v = value(a.c_str());
            if (!v ||
                !ParseNumber(v, kMinWindowSide, kMaxWindowSide, a == "--width" ? opt.width : opt.height))
                return Fail(a + " needs a whole number of pixels from " + std::to_string(kMinWindowSide) +
                            " to " + std::to_string(kMaxWindowSide));
        } else if (a == "--data-dir") {
            const char* v = value("--data-dir");
            if (!v) return Fail("--data-dir needs a folder");
            opt.dataDir = v;
        } else if (a == "--input-script") {
            const char* v = value("--input-script");
            if (!v) return Fail("--input-script needs a file path");
            opt.inputScript = v;
        } else if (a == "--events") {
            const char* v = value("--events");
            if (!v) return Fail("--events needs a file path, or - for standard output");
            opt.events = v;
        } else if (a == "--fps-log") {
            const char* v = value("--fps-log");
            if (!v) return Fail("--fps-log needs a file path");
            opt.fpsLog = v;
        } else if (a == "--record" || a == "--replay" || a == "--replay-check") {
            const char* v = value(a.c_str());
            if (!v) return Fail(a + " needs a file path");
            (a == "--record" ? opt.record : a == "--replay" ? opt.replay : opt.replayCheck) = v;
        } else if (a == "--profile") {
            opt.profile = true;
        } else if (a == "--screenshot") {
            const char* v = value("--screenshot");
            if (!v) return Fail("--screenshot needs a file path");
            opt.screenshot = v;
        } else {
            return Fail("unknown option '" + a + "' (see --help)");
        }
    }

    InputPlayback playback;
    if (!opt.replayCheck.empty() && opt.replay.empty())
        return Fail("--replay-check needs --replay (the recording of the run it checks)");
    if (!opt.replay.empty()) {
        if (std::string err; !PrepareReplay(opt, playback, &err)) return Fail(err);
    }

    // A screenshot is a picture of the window; headless there is nothing to take.
    if (opt.headless && !opt.screenshot.empty())
        return Fail("--screenshot needs a window; drop --headless (or --screenshot)");

    // Before the store opens: a store set aside or refused is on the trace.
    std::string traceError;
    if (!opt.replayCheck.empty())
        EventTrace::Capture();  // held against the recorded trace at the end
    else if (!opt.events.empty() && !EventTrace::Open(opt.events, &traceError))
        return Fail(traceError);
    std::string logError;
    if (!opt.fpsLog.empty() && !OpenFpsLog(opt.fpsLog, &logError)) return Fail(logError);

    // A folder that cannot hold saves: refuse the one asked for; without the default one,
    // play from what can be read and write nothing (no log file, preferences in memory).
    const std::string dataDir = opt.dataDir.empty() ? DataFolder::DefaultPath() : opt.dataDir;
    const std::string unusable = DataFolder::WhyUnusable(dataDir);
    if (!unusable.empty() && !opt.dataDir.empty()) return Fail("--data-dir " + unusable);
    DataFolder::SetPath(dataDir);
    if (unusable.empty())
        Log::SetFile(DataFolder::FilePath("quillmoor.log"));
    else
        std::fprintf(stderr, "quillmoor: warning: data folder %s; nothing is saved this run\n",
                     unusable.c_str());
    Log::Info(std::string("quillmoor ") + QM_VERSION + " starting");
    Log::Info("assets from " + Resources::AssetsRoot());
    if (unusable.empty())
        PlayerPrefs::EnsureOpen();
    else
        PlayerPrefs::OpenToRead(DataFolder::FilePath("prefs.sqlite"));
    // The hand-editable settings: the player's own, or beside a --data-dir's data so that
    // test runs never touch his.
    SettingsFile::Open(opt.dataDir.empty() ? SettingsFile::DefaultPath()
                                           : DataFolder::FilePath("settings.ini"));
    GameSettings::Apply();
    Random::InitState(opt.seed);

    if (opt.scene.empty()) opt.scene = DefaultScene();
    if (SceneManager::ResolveScenePath(opt.scene).empty()) {
        bool isPath = opt.scene.find('/') != std::string::npos || opt.scene.ends_with(".json");
        return Fail(isPath ? opt.scene + ": no such scene file"
                           : opt.scene + ": no such scene (looked for " + Resources::AssetsRoot() +
                                 "/scenes/" + opt.scene + ".json)");
    }

    // The local push service's way in, for `quillmoor-push` (only with a folder of our own).
    if (unusable.empty()) PushService::ListenLocally(DataFolder::FilePath(PushInbox::kSocketName));
    int rc = opt.headless ? RunHeadless(opt) : RunWindowed(opt);
    PushService::StopListening();
    PlayerPrefs::Close();  // its last try at a refused save is on the trace
    EventTrace::Close();
    if (rc == 0 && !opt.replayCheck.empty()) rc = CheckReplayTrace(opt);
    return rc;
}
