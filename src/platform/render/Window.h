#pragma once
// The game's window with an OpenGL 3.3 core context. Without a display Open fails with
// a logged error and the game can go on headless.
#include <cstdint>
#include <string>

namespace qm {

enum class DisplayMode { Windowed, Borderless, FullScreen };  // borderless: the desktop's size

class Window {
public:
    static bool Open(int width, int height, const std::string& title = "Quillmoor", bool vsync = true);
    static void Close();
    static bool IsOpen();
    // Keeps the Screen size in step with the window (and the render scale); once a frame.
    static void Sync();
    static void Swap();
    static void ToggleFullScreen();
    static void SetDisplayMode(DisplayMode mode);
    // What the window is now (Windowed when none is open).
    static DisplayMode CurrentDisplayMode();
    // False when the driver refuses (the picture then keeps its pace).
    static bool SetVSync(bool on);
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
