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

// A frame's passes in the order they are drawn (the sky, outlines, solid meshes and particles
// once for each camera), for a profile of where a frame goes.
enum class RenderPass {
    Gather,
    ShadowMap,
    TargetCameras,
    Sky,
    Outlines,
    Opaque,
    ParticlesAndText,
    Interface,
    Present,
};
constexpr int kRenderPassCount = static_cast<int>(RenderPass::Present) + 1;
const char* RenderPassName(RenderPass pass);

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

    // With the profile on, each pass waits for the driver to finish its pixels before the next
    // starts, so each pass's time is its own; frames are then slower as a whole (the driver's
    // threads no longer overlap the next pass), so a frame time is read with it off.
    void SetPassProfile(bool on);
    // Milliseconds each pass took in the last frame drawn with the profile on, by RenderPass.
    const std::array<double, kRenderPassCount>& PassTimes() const;

    // Dynamic resolution, off until turned on (the game's window turns it on; tests' pictures and
    // the bench's figures are drawn whole, so they compare): the world is drawn at a share of
    // the quality's resolution that follows the measured frame time, never under
    // DynamicResolution::kFloor, and stretched to it under the interface.
    void SetDynamicResolution(bool on, DynamicResolution::Limits limits = {});
    // The share of the quality's resolution the world was last drawn at (1: whole).
    float WorldShare() const { return worldShare_; }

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
    bool dynamicOn_ = false;
    DynamicResolution dynamic_;
    float worldShare_ = 1;
    int64_t frameStartNs_ = 0;
    bool passesTimedExactly_ = false;
};

}  // namespace qm
