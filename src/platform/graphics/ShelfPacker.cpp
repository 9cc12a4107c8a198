#include "platform/graphics/ShelfPacker.h"

namespace qm {

ShelfPacker::ShelfPacker(int width, int height) : width_(width), height_(height) {}

bool ShelfPacker::Place(int w, int h, PackedRect& at) {
    if (w <= 0 || h <= 0 || w > width_ || h > height_) return false;
    for (Shelf& s : shelves_)
        if (h <= s.height && s.used + w <= width_) {
            at = {s.used, s.y};
            s.used += w;
            return true;
        }
    const int top = shelves_.empty() ? 0 : shelves_.back().y + shelves_.back().height;
    if (top + h > height_) return false;
    shelves_.push_back({top, h, w});
    at = {0, top};
    return true;
}

void ShelfPacker::Reset() {
    shelves_.clear();
}

}  // namespace qm
