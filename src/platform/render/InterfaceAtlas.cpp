/*
 * Packs interface pictures into one texture and rewrites batches' texture coordinates to point
 * into it. StartFrame comes first in a frame, as it makes the texture and is the one place that
 * starts the packing over; Into then finds or uploads the batch's picture through SlotFor and
 * moves its coordinates. When Into returns false the vertices are untouched, so the batch can
 * still be drawn with its own texture.
 */
#include "platform/render/InterfaceAtlas.h"

#include <epoxy/gl.h>

#include <algorithm>

#include "platform/core/Assert.h"
#include "platform/graphics/TextureImage.h"
#include "platform/graphics/UIDrawList.h"
#include "platform/render/FlatDrawing.h"
#include "platform/render/TextureCache.h"

namespace qm {

void InterfaceAtlas::StartFrame(uint64_t frame) {
    constexpr uint64_t kRestartFrames = 300;
    // Starting over only here, before a frame's batches are mapped, keeps coordinates already
    // handed out in that frame pointing at the right pictures.
    if (!texture_ || (full_ && frame - started_ > kRestartFrames)) {
        Reset();
        started_ = frame;
    }
}

void InterfaceAtlas::Reset() {
    if (!texture_) {
        glGenTextures(1, &texture_);
        glBindTexture(GL_TEXTURE_2D, texture_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kSize, kSize, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }
    packer_.Reset();
    // Forgetting the slots makes each picture upload again when it is next asked for, since its
    // old place may go to another.
    slots_.clear();
    full_ = false;
    PackedRect at;
    packer_.Place(4, 4, at);
    const std::vector<uint8_t> white(4 * 4 * 4, 255);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, at.x, at.y, 4, 4, GL_RGBA, GL_UNSIGNED_BYTE, white.data());
    // The slot is 2 x 2 inside a 4 x 4 white block: with the border of 1 added in Into,
    // coordinates 0 to 1 land 1 to 3 pixels into the block, so filtering meets only white.
    white_ = {at.x, at.y, 2, 2, 0};
}

// The picture's place, uploaded when it is new or has changed; null when it is too large for
// the atlas or no room is left (it is then drawn with its own texture).
const InterfaceAtlas::Slot* InterfaceAtlas::SlotFor(const TextureImage* img) {
    if (!img) return &white_;
    if (img->Width() > kLargest || img->Height() > kLargest || img->Pixels().empty()) return nullptr;
    if (!ImageFitsItsSize(*img)) return nullptr;  // drawn on its own, which refuses it
    auto it = slots_.find(img->Id());
    if (it != slots_.end() && it->second.version == img->Version()) return &it->second;
    Slot slot;
    // A picture that changed its size needs a new place; the old one stays taken until the next
    // Reset.
    if (it != slots_.end() && it->second.w == img->Width() && it->second.h == img->Height()) {
        slot = it->second;  // new pixels in the same place
    } else {
        PackedRect at;
        if (!packer_.Place(img->Width() + 2 * kBorder, img->Height() + 2 * kBorder, at)) {
            // Pictures already placed go on being used, and StartFrame may now start over.
            full_ = true;
            return nullptr;
        }
        slot = {at.x, at.y, img->Width(), img->Height(), 0};
    }
    slot.version = img->Version();
    Upload(*img, slot);
    // The pointer stays good while other pictures are added, as unordered_map does not move its
    // elements; Reset ends it.
    return &(slots_[img->Id()] = slot);
}

void InterfaceAtlas::Upload(const TextureImage& img, const Slot& slot) {
    const int w = slot.w + 2 * kBorder, h = slot.h + 2 * kBorder, channels = img.Channels();
    pixels_.resize(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Clamping repeats the edge pixels into the border: for a slot 10 wide, x = 0 reads
            // column 0 and x = 11 reads column 9.
            const int sx = std::clamp(x - kBorder, 0, slot.w - 1),
                      sy = std::clamp(y - kBorder, 0, slot.h - 1);
            const uint8_t* from = &img.Pixels()[(static_cast<size_t>(sy) * slot.w + sx) * channels];
            uint8_t* to = &pixels_[(static_cast<size_t>(y) * w + x) * 4];
            if (channels == 1) {  // coverage only: white with that alpha, as the alpha path draws it
                to[0] = to[1] = to[2] = 255;
                to[3] = from[0];
            } else {
                to[0] = from[0];
                to[1] = from[1];
                to[2] = from[2];
                to[3] = channels == 4 ? from[3] : 255;
            }
        }
    glBindTexture(GL_TEXTURE_2D, texture_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, slot.x, slot.y, w, h, GL_RGBA, GL_UNSIGNED_BYTE, pixels_.data());
}

bool InterfaceAtlas::Into(const UIBatch& b, std::vector<FlatVertex>& flat) {
    QM_ASSERT(b.first + b.count <= flat.size(), "an interface batch covers vertices of its own draw list");
    const Slot* slot = SlotFor(b.texture);
    if (!slot) return false;
    constexpr float kSlack = 1e-4f;
    // Coordinates outside 0 to 1 would reach into neighbouring pictures. The whole batch is
    // checked before the first vertex is changed, so a refusal leaves nothing half mapped.
    for (size_t i = b.first; i < b.first + b.count; ++i)
        if (flat[i].u < -kSlack || flat[i].u > 1 + kSlack || flat[i].v < -kSlack || flat[i].v > 1 + kSlack)
            return false;
    const float scale = 1.0f / kSize;
    for (size_t i = b.first; i < b.first + b.count; ++i) {
        // With the slot at x = 4 and 10 wide, u = 0.5 becomes (4 + 1 + 5) / 2048.
        flat[i].u = (slot->x + kBorder + flat[i].u * slot->w) * scale;
        flat[i].v = (slot->y + kBorder + flat[i].v * slot->h) * scale;
    }
    return true;
}

}  // namespace qm
