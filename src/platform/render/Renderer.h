#pragma once
// Draws every enabled camera's view, then the interface, when a window is open; with no
// window it does nothing (headless). Also the screen capture to PNG.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Engine.h"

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
    static Renderer& Install(Engine& engine);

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

    int DrawCalls() const { return drawCalls_; }
    // Waits for the picture after each pass, so that the frame profile's pass times are what
    // the passes cost (a software rasteriser otherwise draws at the swap); a profiled run only.
    void SetPassesTimedExactly(bool exact) { passesTimedExactly_ = exact; }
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
    bool passesTimedExactly_ = false;
};

}  // namespace qm
