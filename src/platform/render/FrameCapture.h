#pragma once
// The window's picture read back, and written to PNG.
#include <string>

#include "platform/render/Renderer.h"

namespace qm {

// The window's back buffer as it is now, `w` x `h` pixels, top row first.
void ReadBackBuffer(int w, int h, ScreenCapture& out);
bool WriteCapturePng(const std::string& path, const ScreenCapture& c);

}  // namespace qm
