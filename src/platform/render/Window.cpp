#include "platform/render/Window.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <string_view>

#include "platform/core/Log.h"
#include "platform/graphics/Screen.h"

namespace qm {
namespace {
SDL_Window* g_window = nullptr;
SDL_GLContext g_context = nullptr;
uint32_t g_contextGeneration = 0;
float g_scale = 1;
int g_w = 0, g_h = 0;
}  // namespace

bool Window::Open(int width, int height, const std::string& title, bool vsync) {
    if (g_window) return true;
    // Without X11 or Wayland SDL probes drivers that print to stderr and end off screen.
    if (!SDL_getenv("DISPLAY") && !SDL_getenv("WAYLAND_DISPLAY") && !SDL_getenv("SDL_VIDEODRIVER")) {
        Log::Error("no display, cannot open a window: neither DISPLAY nor WAYLAND_DISPLAY is set");
        return false;
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::Error(std::string("no display, cannot open a window: ") + SDL_GetError());
        return false;
    }
    // With no display SDL falls back to an invisible off-screen window; a player would see nothing.
    const char* driver = SDL_GetCurrentVideoDriver();
    const bool invisible =
        driver && (std::string_view(driver) == "offscreen" || std::string_view(driver) == "dummy");
    if (invisible && !SDL_getenv("SDL_VIDEODRIVER")) {
        Log::Error(std::string("no display, cannot open a window (SDL chose the '") + driver + "' driver)");
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    g_window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!g_window) {
        Log::Error(std::string("window did not open: ") + SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    g_context = SDL_GL_CreateContext(g_window);
    ++g_contextGeneration;
    if (!g_context) {
        Log::Error(std::string("no OpenGL 3.3 core context: ") + SDL_GetError());
        SDL_DestroyWindow(g_window);
        g_window = nullptr;
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    SDL_GL_SetSwapInterval(vsync ? 1 : 0);
    Log::Info(std::string("OpenGL ") + reinterpret_cast<const char*>(glGetString(GL_VERSION)) + " on " +
              reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    g_scale = 1;
    // The game's resolution choices lower the render scale; the window keeps its size and
    // its mode, which is the player's own setting (SetDisplayMode), not the quality's.
    Screen::SetResolutionHook([](int w, int h, bool) {
        if (!g_window) return;
        Sync();
        const float sx = static_cast<float>(w) / std::max(1, g_w),
                    sy = static_cast<float>(h) / std::max(1, g_h);
        SetRenderScale(std::min(sx, sy));
    });
    Sync();
    return true;
}

void Window::Close() {
    if (!g_window) return;
    Screen::SetResolutionHook(nullptr);
    SDL_GL_DeleteContext(g_context);
    SDL_DestroyWindow(g_window);
    g_window = nullptr;
    g_context = nullptr;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool Window::IsOpen() {
    return g_window != nullptr;
}

void Window::Sync() {
    if (!g_window) return;
    SDL_GL_GetDrawableSize(g_window, &g_w, &g_h);
    Screen::SetSize(std::max(1, static_cast<int>(std::lround(g_w * g_scale))),
                    std::max(1, static_cast<int>(std::lround(g_h * g_scale))));
}

void Window::Swap() {
    if (g_window) SDL_GL_SwapWindow(g_window);
}

void Window::SetDisplayMode(DisplayMode mode) {
    if (!g_window) return;
    const Uint32 flags = mode == DisplayMode::FullScreen   ? SDL_WINDOW_FULLSCREEN
                         : mode == DisplayMode::Borderless ? SDL_WINDOW_FULLSCREEN_DESKTOP
                                                           : 0;
    if (SDL_SetWindowFullscreen(g_window, flags) != 0)
        Log::Warn(std::string("the window's mode could not be changed: ") + SDL_GetError());
    Sync();
}

DisplayMode Window::CurrentDisplayMode() {
    if (!g_window) return DisplayMode::Windowed;
    const Uint32 flags = SDL_GetWindowFlags(g_window);
    if ((flags & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP)
        return DisplayMode::Borderless;
    if (flags & SDL_WINDOW_FULLSCREEN) return DisplayMode::FullScreen;
    return DisplayMode::Windowed;
}

bool Window::SetVSync(bool on) {
    if (!g_window) return false;
    if (SDL_GL_SetSwapInterval(on ? 1 : 0) == 0) return true;
    Log::Warn(std::string("vsync could not be ") + (on ? "turned on: " : "turned off: ") + SDL_GetError());
    return false;
}

void Window::ToggleFullScreen() {
    if (!g_window) return;
    const bool full = (SDL_GetWindowFlags(g_window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(g_window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    Sync();
}

int Window::Width() {
    return g_w;
}
uint32_t Window::ContextGeneration() {
    return g_contextGeneration;
}
int Window::Height() {
    return g_h;
}
float Window::RenderScale() {
    return g_scale;
}

void Window::SetRenderScale(float s) {
    g_scale = std::clamp(s, 0.1f, 1.0f);
    Sync();
}

}  // namespace qm
