#pragma once
// The GL textures of images the world and the interface draw with, uploaded when an image is
// new or has changed.
#include <cstdint>
#include <unordered_map>
#include <unordered_set>

namespace qm {

class TextureImage;

// Whether the image holds the width x height x channels bytes it claims, with one channel
// (coverage) or four (RGBA): an upload reads exactly that many.
bool ImageFitsItsSize(const TextureImage& img);

class TextureCache {
public:
    // Makes the plain white texture that stands in for no image, and a white one set up as the
    // tiled surfaces are and as large as theirs (making its mipmaps has the driver compile what
    // it makes them with; a few texels take another way).
    void Init();
    // The image's texture, bound; `tiled` sets it up to repeat across meshes, with mipmaps
    // (nearest level, linear within it: cheap in software and free of far-off shimmer). An image
    // that does not fit its size is refused with a logged error: the white texture stands in.
    uint32_t Bind(const TextureImage* img, bool tiled = false);
    uint32_t White() const { return white_; }
    uint32_t TiledWhite() const { return tiledWhite_; }
    // Whether the image's texture is uploaded as it is now (or refused), set up as asked.
    bool Current(const TextureImage& img, bool tiled) const;

private:
    struct Texture {
        uint32_t id;
        uint64_t version;
        bool tiled;  // set up for tiling on meshes: repeating, with mipmaps
    };
    std::unordered_map<uint64_t, Texture> textures_;
    std::unordered_set<uint64_t> refused_;  // images already reported
    uint32_t white_ = 0, tiledWhite_ = 0;
};

}  // namespace qm
