#pragma once
// Draws every enabled camera's view, then the interface, when a window is open; with no
// window it does nothing (headless). Also the screen capture to PNG.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/render/DynamicResolution.h"

namespace qm {

struct ScreenCapture {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;  // top row first
    // Pixel at x, y counted from the top left; {0,0,0,0} outside.
    void Pixel(int x, int y, uint8_t out[4]) const;
};

class Renderer : public EngineSystem {
public:
    Renderer();
    ~Renderer() override;

    // The running engine's renderer; a missing one is reported (InstallEngineSystems adds it).
    static Renderer* Get();
    // The same, quietly null when there is none.
    static Renderer* GetOrNull();

    void BeginFrame() override;
    void Render() override;
    void EndFrame() override;
    bool Headless() const;

    // The next rendered frame is kept (and written to `pngPath` when given).
    void RequestCapture(std::string pngPath = {});
    // Draws only the frames asked for with RequestCapture: a test that steps a scene for
    // seconds to look at one picture spares drawing all the others.
    void SetDrawOnlyCaptures(bool only) { drawOnlyCaptures_ = only; }
    const ScreenCapture& LastCapture() const { return capture_; }
    static bool WritePng(const std::string& path, const ScreenCapture& c);

    // Dynamic resolution, off until turned on (the game's window turns it on; tests' pictures and
    // the bench's figures are drawn whole, so they compare): the world is drawn at a share of
    // the quality's resolution that follows the measured frame time, never under
    // DynamicResolution::kFloor, and stretched to it under the interface.
    void SetDynamicResolution(bool on, DynamicResolution::Limits limits = {});
    // The share of the quality's resolution the world was last drawn at (1: whole).
    float WorldShare() const { return worldShare_; }

    int DrawCalls() const { return drawCalls_; }
    // Each pass is timed into the frame profile under its name ("render: ..."; a screen
    // camera's sky, outlines, solid meshes and particles too). Exactly: the driver finishes
    // each pass's pixels before the next starts (a software rasteriser otherwise draws at the
    // swap), so each time is its own; frames are slower as a whole, so a frame time is read
    // with it off.
    void SetPassesTimedExactly(bool exact);
    int Instances() const { return instances_; }

private:
    struct Impl;
    void Draw();
    void CaptureScreen();
    std::unique_ptr<Impl> impl_;
    bool captureNext_ = false;
    bool drawOnlyCaptures_ = false;
    bool drewThisFrame_ = false;
    std::string capturePath_;
    ScreenCapture capture_;
    int drawCalls_ = 0, instances_ = 0;
    bool dynamicOn_ = false;
    DynamicResolution dynamic_;
    float worldShare_ = 1;
    int64_t frameStartNs_ = 0;
};

}  // namespace qm
