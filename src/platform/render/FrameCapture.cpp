/*
 * Copies the window's back buffer into an RGBA picture, looks up single pixels in it and writes it
 * as PNG. All three share one layout: top row first, 4 bytes a pixel, rows without padding. The
 * buffer has to be read before the swap, after which its contents are undefined.
 */
#include "platform/render/FrameCapture.h"

#include <epoxy/gl.h>

#include <cstring>

#include "platform/core/Assert.h"
#include "platform/core/Log.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb_image_write.h>
#pragma GCC diagnostic pop

namespace qm {

void ScreenCapture::Pixel(int x, int y, uint8_t out[4]) const {
    if (x < 0 || y < 0 || x >= width || y >= height) {
        std::memset(out, 0, 4);
        return;
    }
    // Enough bytes up to the end of this pixel: in a picture 4 wide, pixel (1, 2) needs (2 * 4 + 1
    // + 1) * 4 = 40.
    const bool inside = rgba.size() >= (static_cast<size_t>(y) * width + x + 1) * 4;
    QM_ASSERT(inside, "a capture holds width x height RGBA pixels: size rgba with its width and height");
    if (!inside) {
        std::memset(out, 0, 4);
        return;
    }
    std::memcpy(out, &rgba[(static_cast<size_t>(y) * width + x) * 4], 4);
}

void ReadBackBuffer(int w, int h, ScreenCapture& out) {
    QM_ASSERT(w > 0 && h > 0, "a capture is read from an open window, at least one pixel each way");
    out.width = w;
    out.height = h;
    std::vector<uint8_t> raw(static_cast<size_t>(w) * h * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
    out.rgba.resize(raw.size());
    // With h = 3, row 0 of the picture comes from raw row 2.
    for (int y = 0; y < h; ++y)  // GL reads bottom row first
        std::memcpy(&out.rgba[static_cast<size_t>(y) * w * 4], &raw[static_cast<size_t>(h - 1 - y) * w * 4],
                    static_cast<size_t>(w) * 4);
}

bool WriteCapturePng(const std::string& path, const ScreenCapture& c) {
    const bool sized =
        c.width > 0 && c.height > 0 && c.rgba.size() == static_cast<size_t>(c.width) * c.height * 4;
    // An empty capture passes the assertion but is not `sized`, so it ends in the logged error and
    // false.
    QM_ASSERT(c.rgba.empty() || sized,
              "a capture holds width x height RGBA pixels: size rgba with its width and height");
    if (!sized || !stbi_write_png(path.c_str(), c.width, c.height, 4, c.rgba.data(), c.width * 4)) {
        Log::Error("screenshot not written: " + path);
        return false;
    }
    Log::Info("screenshot written: " + path);
    return true;
}

}  // namespace qm
