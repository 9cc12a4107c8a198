#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/storage/PlayerPrefs.h"
#include "support/RunCommand.h"
#include "support/TempDir.h"

namespace {

using Result = qm::test::CommandResult;

// `env` goes before the command ("SDL_VIDEODRIVER=dummy"); `streams` says what is read.
Result RunGame(const std::string& args, const std::string& env = "", const std::string& streams = "2>&1") {
    return qm::test::RunCommand(env + " " + std::string(QM_BIN_DIR) + "/quillmoor " + args + " " + streams);
}

// The first day's way into the yard from the street: up to the fence, crouched and sliding
// west along it to the hole under it, through, and standing up again (26.6 s).
constexpr const char* kThroughTheHole =
    "0     axis Vertical 0.5    # walk to the fence\n"
    "11    press Crouch         # crouch at it\n"
    "11    axis Vertical 0.3    # lean on it\n"
    "11.2  axis Horizontal -0.5 # and slide west along it\n"
    "24.6  axis Horizontal 0    # at the hole\n"
    "24.6  axis Vertical 0.5    # through it\n"
    "26.6  press Crouch         # stand up in the yard\n";

// A data folder whose saved game continues at `quest` of `chapter`.
void SaveQuest(const qm::test::TempDir& dir, int quest, int chapter) {
    ASSERT_TRUE(qm::PlayerPrefs::Open(dir.File("prefs.sqlite")));
    qm::PlayerPrefs::SetInt("CurrentQuest", quest);
    qm::PlayerPrefs::SetInt("currentChapter", chapter);
    qm::PlayerPrefs::Close();
}

// The event trace a run wrote on its standard output, a line each; a line that is not JSON fails.
std::vector<nlohmann::json> TraceOf(const std::string& out) {
    std::vector<nlohmann::json> events;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) {
        auto e = nlohmann::json::parse(line, nullptr, false);
        EXPECT_FALSE(e.is_discarded()) << line;
        if (!e.is_discarded()) events.push_back(std::move(e));
    }
    return events;
}

std::string LastLine(const std::string& s) {
    std::string t = s;
    while (!t.empty() && t.back() == '\n') t.pop_back();
    size_t nl = t.rfind('\n');
    return nl == std::string::npos ? t : t.substr(nl + 1);
}

TEST(QuillmoorCli, HeadlessRunEndsWithFrameCount) {
    qm::test::TempDir data;
    Result r = RunGame("--headless --scene Demo --frames 30 --seed 7 --data-dir " + data.Path());
    EXPECT_EQ(r.code, 0) << r.out;
    EXPECT_EQ(LastLine(r.out).rfind("frames=30 ", 0), 0u) << r.out;
    EXPECT_TRUE(std::ifstream(data.File("quillmoor.log")).good());
}

// For bug reports: a line per frame in --fps-log, and the frame times at exit with --profile.
TEST(QuillmoorCli, FpsLogHasALinePerFrameAndTheProfileReportsAtExit) {
    qm::test::TempDir data;
    Result r = RunGame("--headless --scene Demo --frames 30 --profile --fps-log " + data.File("fps.log") +
                       " --data-dir " + data.Path());
    EXPECT_EQ(r.code, 0) << r.out;
    EXPECT_NE(r.out.find("frames 30: median "), std::string::npos) << r.out;
    std::ifstream log(data.File("fps.log"));
    std::string line;
    int frames = 0;
    while (std::getline(log, line)) {
        if (line.starts_with("#")) continue;
        ++frames;
        int n = 0;
        double ms = -1;
        EXPECT_EQ(std::sscanf(line.c_str(), "%d %lf", &n, &ms), 2) << line;
        EXPECT_EQ(n, frames);
        EXPECT_GE(ms, 0);
    }
    EXPECT_EQ(frames, 30);
}

bool HaveDisplay() {
    if (std::getenv("DISPLAY")) return true;
    if (std::getenv("QM_REQUIRE_DISPLAY")) ADD_FAILURE() << "no display, but the test run asked for one";
    return false;
}

TEST(QuillmoorCli, BadInputIsOneLineAndExitCodeTwo) {
    qm::test::TempDir dir;
    std::ofstream(dir.File("broken.json")) << R"({"objects": [{"name": "House", "children": [
        {"name": "Door", "components": [{"type": "NoSuchThing"}]}]}]})";
    std::ofstream(dir.File("typo.txt")) << "# walk, then jump\n0 axis Vertical 1\n0.5 press Jmup\n";
    struct {
        std::string args;
        std::string expect;
        std::string env = "";
    } cases[] = {
        {"--headless --screenshot " + dir.File("shot.png"), "--screenshot needs a window"},
        {"--screenshot " + dir.File("shot.png"), "shot.png: no window could be opened",
         "SDL_VIDEODRIVER=dummy"},
        {"--width 0 --height 0 --frames 1", "--width needs a whole number of pixels from 64"},
        {"--headless --screenshot ''", "--screenshot needs a file path"},
        {"--headless --input-script " + dir.File("typo.txt"), "typo.txt:3: unknown button 'Jmup'"},
        {"--frobnicate", "unknown option '--frobnicate'"},
        {"--headless --frames ten", "--frames needs a whole number"},
        {"--headless --scene NoSuchScene", "NoSuchScene"},
        {"--headless --scene " + dir.File("missing.json"), "missing.json: no such scene file"},
        {"--headless --scene " + dir.File("broken.json"), "broken.json: /House/Door: unknown component type"},
        {"--headless --fps-log " + dir.File("no/such/folder/fps.log"), "fps.log: cannot be written"},
    };
    for (auto& c : cases) {
        Result r = RunGame(c.args + " --data-dir " + dir.Path(), c.env);
        EXPECT_EQ(r.code, 2) << c.args << "\n" << r.out;
        EXPECT_NE(r.out.find(c.expect), std::string::npos) << c.args << "\n" << r.out;
        EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1) << r.out;
    }
    EXPECT_FALSE(std::ifstream(dir.File("shot.png")).good());
}

// This machine has no sound card: the game picks silence without a word on stderr.
TEST(QuillmoorCli, AWindowedRunWithoutASoundCardIsQuiet) {
    if (!HaveDisplay()) GTEST_SKIP() << "no display";
    qm::test::TempDir dir;
    Result r = RunGame("--frames 5 --data-dir " + dir.Path(), "", "2>&1 >/dev/null");
    EXPECT_EQ(r.code, 0) << r.out;
    EXPECT_EQ(r.out.find("ALSA"), std::string::npos) << r.out;
}

// No display at all: SDL would otherwise open an invisible window and the run would never end.
TEST(QuillmoorCli, WithoutADisplayTheStartSceneRunsHeadlessAndSaysSo) {
    qm::test::TempDir dir;
    Result r = RunGame("--frames 5 --data-dir " + dir.Path(),
                       "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER");
    EXPECT_EQ(r.code, 0) << r.out;
    EXPECT_NE(r.out.find("no window could be opened (no display?); running 'Policy' headless"),
              std::string::npos)
        << r.out;
    EXPECT_EQ(LastLine(r.out).rfind("frames=5 ", 0), 0u) << r.out;
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 2) << r.out;
}

TEST(QuillmoorCli, ScreenshotWritesAPng) {
    if (!HaveDisplay()) GTEST_SKIP() << "no display";
    qm::test::TempDir dir;
    std::string png = dir.File("shot.png");
    Result r = RunGame("--scene Demo --screenshot " + png + " --frames 5 --data-dir " + dir.Path());
    EXPECT_EQ(r.code, 0) << r.out;
    std::ifstream f(png, std::ios::binary);
    char sig[8] = {};
    f.read(sig, 8);
    EXPECT_EQ(std::string(sig + 1, 3), "PNG");
}

TEST(QuillmoorCli, EventsOnStdoutShowTheNoiseOfEachStepAndTheLanding) {
    qm::test::TempDir dir;
    std::ofstream(dir.File("walk-run-jump.txt")) << "0.5 axis Vertical 0.5\n"  // walk
                                                    "2.5 axis Vertical 1\n"    // run
                                                    "4   axis Vertical 0\n"
                                                    "4.5 press Jump\n";
    std::string cmd =
        std::string(QM_BIN_DIR) +
        "/quillmoor --headless --scene SimpleGameLevel --frames 600 --events - --input-script " +
        dir.File("walk-run-jump.txt") + " --data-dir " + dir.Path() + " 2>" + dir.File("stderr.txt");
    FILE* p = popen(cmd.c_str(), "r");
    ASSERT_NE(p, nullptr);
    std::vector<nlohmann::json> events;
    std::array<char, 4096> line{};
    while (fgets(line.data(), line.size(), p)) {
        auto e = nlohmann::json::parse(line.data(), nullptr, false);
        ASSERT_FALSE(e.is_discarded()) << "not a JSON line: " << line.data();
        events.push_back(e);
    }
    ASSERT_EQ(pclose(p), 0);
    std::stringstream err;
    err << std::ifstream(dir.File("stderr.txt")).rdbuf();
    EXPECT_EQ(err.str().rfind("frames=600 ", 0), 0u) << err.str();

    ASSERT_GE(events.size(), 2u);
    EXPECT_EQ(events[0]["event"], "run_started");
    EXPECT_EQ(events[0]["scene"], "SimpleGameLevel");
    EXPECT_EQ(events[1]["event"], "scene_loaded");
    EXPECT_EQ(events[1]["name"], "SimpleGameLevel");
    bool shown = false;  // the HUD's set-up, before the first frame
    for (auto& e : events)
        shown = shown || e == nlohmann::json::parse(
                                  R"({"frame":0,"time":0,"event":"interact_button","button":"InteractBtn"})");
    EXPECT_TRUE(shown);
    // What the script makes, from the first step on: level-1 walking steps, level-2 running
    // steps, then the level-2 landing after the jump, in that order.
    std::vector<std::pair<std::string, int>> runs;  // each kind of noise in a row, and how often
    for (auto& e : events) {
        if (e["event"] != "noise" || e["time"] < 0.5) continue;
        EXPECT_EQ(e["position"].size(), 3u);
        std::string kind = e["source"].get<std::string>() + " " + std::to_string(e["level"].get<int>());
        if (runs.empty() || runs.back().first != kind) runs.emplace_back(kind, 0);
        ++runs.back().second;
    }
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[0].first, "step 1");
    EXPECT_GE(runs[0].second, 3);
    EXPECT_EQ(runs[1].first, "step 2");
    EXPECT_GE(runs[1].second, 3);
    EXPECT_EQ(runs[2], std::make_pair(std::string("landing 2"), 1));
}

TEST(QuillmoorCli, AScriptedRunAcrossTheYardShowsTheNeighboursChaseAndCatch) {
    qm::test::TempDir dir;
    SaveQuest(dir, 3, 1);  // the first day, after the neighbour came out once
    // The gate is bolted on its yard side: in through the hole under the fence, then he runs
    // across the yard.
    std::ofstream(dir.File("run-to-the-house.txt"))
        << kThroughTheHole << "27    axis Vertical 1  # run across the yard\n";
    Result r = RunGame("--headless --scene SimpleGameLevel --frames 3600 --events - --input-script " +
                           dir.File("run-to-the-house.txt") + " --data-dir " + dir.Path(),
                       "", "2>/dev/null");
    ASSERT_EQ(r.code, 0);
    std::vector<std::string> order;
    for (const nlohmann::json& e : TraceOf(r.out)) {
        const std::string name = e["event"];
        if (e.value("enemy", "") == "neighbor" && (name == "chase_start" || name == "enemy_state"))
            order.push_back(name == "chase_start" ? "chase" : e["state"].get<std::string>());
        if (name == "player_caught") order.push_back("caught by " + e["by"].get<std::string>());
    }
    const std::vector<std::string> expected{"MoveToPosition", "chase", "ChasePlayer", "caught by neighbor"};
    ASSERT_GE(order.size(), expected.size()) << r.out.substr(0, 2000);
    EXPECT_EQ(std::vector<std::string>(order.begin(), order.begin() + 4), expected);
}

// The thrown bottle played with the player's own controls; the neighbour comes to the noise.
TEST(QuillmoorCli, AScriptedBottleThrowDrawsTheNeighbourAndHeCatchesThePlayer) {
    qm::test::TempDir dir;
    SaveQuest(dir, 3, 1);
    // In through the hole under the fence, along it to the path, up the path, then look down
    // at the bottle, take it, look ahead and hold the throw button.
    std::ofstream(dir.File("bottle.txt")) << kThroughTheHole
                                          << "26.6  axis Vertical 0\n"
                                             "27    axis Horizontal 0.5 # east along the fence\n"
                                             "32.9  axis Horizontal 0\n"
                                             "33    axis Vertical 0.5   # up the path\n"
                                             "43.4  axis Vertical 0     # short of the bottle\n"
                                             "43.85 axis Vertical_M -1  # look down at it\n"
                                             "44.15 axis Vertical_M 0\n"
                                             "45.35 press Take\n"
                                             "45.85 axis Vertical_M 1   # look ahead\n"
                                             "46.15 axis Vertical_M 0\n"
                                             "46.35 hold Throw          # over half a second\n"
                                             "47.15 release Throw\n";
    Result r = RunGame("--headless --scene SimpleGameLevel --frames 4000 --events - --input-script " +
                           dir.File("bottle.txt") + " --data-dir " + dir.Path(),
                       "", "2>/dev/null");
    ASSERT_EQ(r.code, 0);
    std::vector<std::string> order;
    for (const nlohmann::json& e : TraceOf(r.out)) {
        const std::string name = e["event"];
        if (name == "carry_start") order.push_back("carry " + e["object"].get<std::string>());
        if (name == "thrown") order.push_back("thrown " + std::to_string(e["impulse"].get<int>()));
        if (name == "noise" && e["source"] == "impact" && order.size() == 2)
            order.push_back("impact " + std::to_string(e["level"].get<int>()));
        if (e.value("enemy", "") == "neighbor" && (name == "chase_start" || name == "enemy_state"))
            order.push_back(name == "chase_start" ? "chase" : e["state"].get<std::string>());
        if (name == "player_caught") order.push_back("caught by " + e["by"].get<std::string>());
    }
    const std::vector<std::string> expected{"carry Bottle",      "thrown 10", "impact 2",
                                            "MoveToPosition",    "chase",     "ChasePlayer",
                                            "caught by neighbor"};
    // In this order, whatever comes between (running over the bottle can stun him a moment).
    size_t found = 0;
    for (const std::string& o : order)
        if (found < expected.size() && o == expected[found]) ++found;
    EXPECT_EQ(found, expected.size()) << ::testing::PrintToString(order);
}

// Killed (kill -9) in the middle of the first chapter, the game keeps what it had saved: the
// next process continues at the quest that was running.
TEST(QuillmoorCli, KilledMidChapterTheNextRunResumesAtTheSavedQuest) {
    qm::test::TempDir dir;
    // A new game: through the hole under the fence, which starts quest 2.
    std::ofstream(dir.File("into-the-yard.txt")) << kThroughTheHole;
    const std::string bin = std::string(QM_BIN_DIR) + "/quillmoor", script = dir.File("into-the-yard.txt");
    const std::string data = dir.Path();
    int out[2];
    ASSERT_EQ(::pipe(out), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::dup2(out[1], STDOUT_FILENO);
        ::close(out[0]);
        ::close(out[1]);
        ::freopen("/dev/null", "w", stderr);
        ::execl(bin.c_str(), bin.c_str(), "--headless", "--scene", "SimpleGameLevel", "--frames", "100000",
                "--events", "-", "--input-script", script.c_str(), "--data-dir", data.c_str(), nullptr);
        ::_exit(127);
    }
    ::close(out[1]);
    FILE* events = ::fdopen(out[0], "r");
    int running = -1, startFrame = -1;
    char* line = nullptr;
    size_t capacity = 0;
    // Half a second of play after quest 2 began, then the kill.
    while (::getline(&line, &capacity, events) > 0) {
        auto e = nlohmann::json::parse(line, nullptr, false);
        if (e.is_discarded() || !e.is_object()) continue;
        const int frame = e.value("frame", 0);
        if (e.value("event", "") == "quest_start") {
            running = e.value("quest", -1);
            if (running == 2) startFrame = frame;
        }
        if (startFrame >= 0 && frame > startFrame + 30) break;
    }
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    std::free(line);
    std::fclose(events);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the game ended before the kill";
    ASSERT_EQ(running, 2);

    Result r = RunGame("--headless --scene SimpleGameLevel --frames 30 --events - --data-dir " + data, "",
                       "2>/dev/null");
    ASSERT_EQ(r.code, 0);
    int resumed = -1;
    for (const nlohmann::json& e : TraceOf(r.out))
        if (resumed < 0 && e.value("event", "") == "quest_start") resumed = e.value("quest", -1);
    EXPECT_EQ(resumed, 2) << r.out.substr(0, 2000);
    ASSERT_TRUE(qm::PlayerPrefs::Open(dir.File("prefs.sqlite")));
    EXPECT_EQ(qm::PlayerPrefs::GetInt("CurrentQuest"), 2);
    EXPECT_EQ(qm::PlayerPrefs::GetInt("currentChapter"), 1);
    qm::PlayerPrefs::Close();
}

// A headless run lays the HUD out at --width x --height, as a window of that size would: a
// tap on the pause button's place at 800 x 600 opens the pause panel there, and misses it at
// the default 1280 x 720.
TEST(QuillmoorCli, HeadlessRunsHonourTheScreenSize) {
    qm::test::TempDir dir;
    std::ofstream(dir.File("tap-pause.txt")) << "2   pointer 0 down 125 566\n"
                                                "2.1 pointer 0 up 125 566\n";
    for (const bool small : {true, false}) {
        SCOPED_TRACE(small ? "800 x 600" : "the default size");
        qm::test::TempDir data;
        Result r = RunGame("--headless --scene SimpleGameLevel --frames 200 --events - " +
                               std::string(small ? "--width 800 --height 600 " : "") + "--input-script " +
                               dir.File("tap-pause.txt") + " --data-dir " + data.Path(),
                           "", "2>/dev/null");
        ASSERT_EQ(r.code, 0) << r.out;
        bool paused = false, sized = false;
        for (const nlohmann::json& e : TraceOf(r.out)) {
            if (e["event"] == "run_started")
                sized = e["width"] == (small ? 800 : 1280) && e["height"] == (small ? 600 : 720) &&
                        e["windowed"] == false;
            if (e["event"] == "panel" && e["name"] == "SettingsPanel" && e["shown"] == true) paused = true;
        }
        EXPECT_TRUE(sized) << "run_started names the screen";
        EXPECT_EQ(paused, small);
    }
}

TEST(QuillmoorCli, VersionAndHelp) {
    EXPECT_EQ(RunGame("--version").out.rfind("quillmoor ", 0), 0u);
    Result h = RunGame("--help");
    EXPECT_EQ(h.code, 0);
    EXPECT_NE(h.out.find("--headless"), std::string::npos);
}

TEST(QuillmoorCli, DataFolderThatCannotHoldSaves) {
    qm::test::TempDir dir;
    const std::string file = dir.File("a-file");
    std::ofstream(file) << "x";
    std::vector<std::pair<std::string, std::string>> refused = {
        {file, "--data-dir '" + file + "' is not a folder"},
        {"/proc/self/quillmoor", "--data-dir '/proc/self/quillmoor' cannot be created"},
        {"/proc", "--data-dir '/proc' is not writable"},
    };
    if (::geteuid() != 0) {  // root may write in any folder
        std::filesystem::create_directory(dir.File("closed"));
        std::filesystem::permissions(dir.File("closed"), std::filesystem::perms(0555));
        refused.push_back({dir.File("closed"), "--data-dir '" + dir.File("closed") + "' is not writable"});
    }
    for (const auto& [folder, expect] : refused) {
        Result r = RunGame("--headless --scene Demo --frames 5 --data-dir " + folder);
        EXPECT_EQ(r.code, 2) << folder << "\n" << r.out;
        EXPECT_EQ(r.out.rfind("quillmoor: " + expect, 0), 0u) << r.out;
        EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1) << r.out;
    }

    // The default folder: one warning, and the game plays on without writing anything.
    const char* xdg = std::getenv("XDG_DATA_HOME");
    const std::string oldXdg = xdg ? xdg : "";
    ::setenv("XDG_DATA_HOME", file.c_str(), 1);
    Result r = RunGame("--headless --scene Demo --frames 5");
    xdg ? ::setenv("XDG_DATA_HOME", oldXdg.c_str(), 1) : ::unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(r.code, 0) << r.out;
    const std::string warning = "quillmoor: warning: data folder '" + file + "/quillmoor' cannot be created";
    EXPECT_EQ(r.out.rfind(warning, 0), 0u) << r.out;
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 2) << r.out;
    EXPECT_EQ(LastLine(r.out).rfind("frames=5 ", 0), 0u) << r.out;
}

}  // namespace

// A key rebound in the settings file beside the data, a bad line with it: the next start
// reads the rest, reports the line, and the new key does the action while the old one no
// longer does.
TEST(QuillmoorCli, ARebindingInTheSettingsFileIsTheKeyAtTheNextStart) {
    qm::test::TempDir dir;
    std::ofstream(dir.File("settings.ini")) << "[keys]\ntasks = K\nthis is not a setting\n";
    std::ofstream(dir.File("keys.txt")) << "8    key K down\n8.1  key K up\n"   // opens the tasks
                                           "10   key T down\n10.1 key T up\n"   // the old key: nothing
                                           "12   key K down\n12.1 key K up\n";  // closes them
    Result r = RunGame("--headless --scene SimpleGameLevel --frames 900 --events - --input-script " +
                           dir.File("keys.txt") + " --data-dir " + dir.Path(),
                       "", "2>/dev/null");
    ASSERT_EQ(r.code, 0);
    std::vector<std::pair<double, bool>> tasks;
    for (const nlohmann::json& e : TraceOf(r.out))
        if (e["event"] == "panel" && e["name"] == "Tasks")
            tasks.emplace_back(e["time"].get<double>(), e["shown"]);
    ASSERT_EQ(tasks.size(), 2u) << r.out.substr(0, 2000);
    EXPECT_NEAR(tasks[0].first, 8.1, 0.1);
    EXPECT_TRUE(tasks[0].second);
    EXPECT_NEAR(tasks[1].first, 12.1, 0.1);
    EXPECT_FALSE(tasks[1].second);
    std::ifstream log(dir.File("quillmoor.log"));
    const std::string text((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("settings.ini:3: 'this is not a setting' is not 'key = value'"), std::string::npos)
        << text;
}
