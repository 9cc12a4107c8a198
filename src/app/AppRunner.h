#pragma once
// The two ways the game runs: headless (fixed frame time, no window) and windowed.
#include <cstdint>
#include <string>

namespace qm {

class InputPlayback;

struct AppOptions {
    bool headless = false;
    std::string scene;
    int frames = 600;
    bool framesGiven = false;
    uint64_t seed = 1;
    std::string dataDir;
    std::string screenshot;
    std::string inputScript;
    std::string events;    // the event trace's file, "-" for standard output
    std::string fpsLog;    // a line per frame: its number, its time and its parts' times
    bool profile = false;  // the frame profile's report at exit
    int width = 1280;
    int height = 720;
    std::string record;       // --record: every frame's input, written as it is played
    std::string replay;       // --replay: the recording played
    std::string replayCheck;  // --replay-check: the recorded run's trace, held against this one
    const InputPlayback* playback = nullptr;  // the loaded --replay
};

// The scene a player starts in: the start scene of the build list (the policy window),
// else the first level, else the demo scene.
std::string DefaultScene();
// Opens the --fps-log file; false with a message when it cannot be written.
bool OpenFpsLog(const std::string& path, std::string* error);
int RunHeadless(const AppOptions& opt);
int RunWindowed(const AppOptions& opt);

}  // namespace qm
