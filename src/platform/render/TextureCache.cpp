#include "platform/render/TextureCache.h"

#include <epoxy/gl.h>

#include <string>
#include <vector>

#include "platform/core/Assert.h"
#include "platform/core/Log.h"
#include "platform/graphics/TextureImage.h"

namespace qm {

bool ImageFitsItsSize(const TextureImage& img) {
    const int w = img.Width(), h = img.Height(), c = img.Channels();
    return w > 0 && h > 0 && (c == 1 || c == 4) &&
           img.Pixels().size() == static_cast<size_t>(w) * static_cast<size_t>(h) * static_cast<size_t>(c);
}

void TextureCache::Init() {
    const uint32_t px = 0xffffffffu;
    glGenTextures(1, &white_);
    glBindTexture(GL_TEXTURE_2D, white_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, &px);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    constexpr int kTiledSize = 128;  // texels a side, as the surfaces' pictures have
    const std::vector<uint32_t> square(kTiledSize * kTiledSize, px);
    glGenTextures(1, &tiledWhite_);
    glBindTexture(GL_TEXTURE_2D, tiledWhite_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kTiledSize, kTiledSize, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 square.data());
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
}

bool TextureCache::Current(const TextureImage& img, bool tiled) const {
    if (refused_.count(img.Id())) return true;
    auto it = textures_.find(img.Id());
    return it != textures_.end() && it->second.id && it->second.version == img.Version() &&
           (!tiled || it->second.tiled);
}

uint32_t TextureCache::Bind(const TextureImage* img, bool tiled) {
    if (!img) return white_;
    if (!ImageFitsItsSize(*img)) {
        const std::string what = "texture image " + std::to_string(img->Width()) + "x" +
                                 std::to_string(img->Height()) + "x" + std::to_string(img->Channels()) +
                                 " holds " + std::to_string(img->Pixels().size()) + " bytes";
        QM_ASSERT(false, what + ": keep its pixels width x height x channels bytes, with 1 or 4 channels");
        if (refused_.insert(img->Id()).second) Log::Error(what + ": drawn white");
        return white_;
    }
    Texture& t = textures_[img->Id()];
    if (!t.id) glGenTextures(1, &t.id);
    glBindTexture(GL_TEXTURE_2D, t.id);
    if (t.version != img->Version() || (tiled && !t.tiled)) {
        t.version = img->Version();
        t.tiled = tiled;
        const bool alpha = img->Channels() == 1;
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, alpha ? GL_R8 : GL_RGBA8, img->Width(), img->Height(), 0,
                     alpha ? GL_RED : GL_RGBA, GL_UNSIGNED_BYTE, img->Pixels().data());
        // Coverage only: white with that alpha.
        const GLint coverage[4] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
        const GLint plain[4] = {GL_RED, GL_GREEN, GL_BLUE, GL_ALPHA};
        glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, alpha ? coverage : plain);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        if (tiled) {
            glGenerateMipmap(GL_TEXTURE_2D);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
        }
    }
    return t.id;
}

}  // namespace qm
