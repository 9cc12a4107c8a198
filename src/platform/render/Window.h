#pragma once
// The game's window with an OpenGL 3.3 core context. Without a display Open fails with
// a logged error and the game can go on headless.
#include <cstdint>
#include <string>

namespace qm {

class Window {
public:
    static bool Open(int width, int height, const std::string& title = "Quillmoor", bool vsync = true);
    static void Close();
    static bool IsOpen();
    // Keeps the Screen size in step with the window (and the render scale); once a frame.
    static void Sync();
    static void Swap();
    static void ToggleFullScreen();
    // Drawable size of the window in pixels.
    // Bumped for every GL context: objects made in an earlier one are gone.
    static uint32_t ContextGeneration();
    static int Width();
    static int Height();
    // The picture is drawn at this fraction of the window and scaled up (graphics quality).
    static float RenderScale();
    static void SetRenderScale(float scale);
};

}  // namespace qm
