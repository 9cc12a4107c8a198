#pragma once
// An image loaded from a PNG resource ("Sprites/action"), shared by everything that shows it.
#include <memory>
#include <string>
#include <string_view>

#include "platform/graphics/TextureImage.h"

namespace qm {

class Sprite {
public:
    // Cached by path; null (with a logged warning, once per path) when missing or unreadable.
    static std::shared_ptr<Sprite> Load(std::string_view resourcePath);
    // Decodes PNG (or any stb_image format) bytes; null when they do not decode.
    static std::shared_ptr<Sprite> FromBytes(const std::string& name, const unsigned char* data, size_t size);
    static void ClearCache();
    // Whether Load has been asked for this path already (found or not).
    static bool IsCached(std::string_view resourcePath);

    const std::string& Name() const { return name_; }
    int Width() const { return image_->Width(); }
    int Height() const { return image_->Height(); }
    const TextureImage& Image() const { return *image_; }

private:
    std::string name_;
    std::unique_ptr<TextureImage> image_;
};

}  // namespace qm
