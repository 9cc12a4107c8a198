#pragma once
// The interface's pictures packed into one texture, so that a run of its batches is one draw
// call: a software rasteriser pays far more for each draw than for its few pixels. Each picture
// keeps a border of its own edge pixels against its neighbours' filtering.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/graphics/ShelfPacker.h"

namespace qm {

class TextureImage;
struct FlatVertex;
struct UIBatch;

class InterfaceAtlas {
public:
    static constexpr int kSize = 2048;
    // Makes the texture the first time and starts packing anew now and then once something did
    // not fit (a screen with more than fits does not re-upload every frame).
    void StartFrame(uint64_t frame);
    // Points the batch's texture coordinates in `vertices` into the atlas; false (nothing
    // changed) when its picture is not there or it repeats its picture.
    bool Into(const UIBatch& b, std::vector<FlatVertex>& vertices);
    uint32_t Texture() const { return texture_; }

private:
    struct Slot {
        int x = 0, y = 0, w = 0, h = 0;
        uint64_t version = 0;
    };
    static constexpr int kBorder = 1, kLargest = 1024;
    void Reset();
    const Slot* SlotFor(const TextureImage* img);
    void Upload(const TextureImage& img, const Slot& slot);

    uint32_t texture_ = 0;
    ShelfPacker packer_{kSize, kSize};
    std::unordered_map<uint64_t, Slot> slots_;
    Slot white_;            // for plain-colour batches
    bool full_ = false;     // something did not fit: start over, at most every few seconds
    uint64_t started_ = 0;  // the frame it last started over
    std::vector<uint8_t> pixels_;
};

}  // namespace qm
