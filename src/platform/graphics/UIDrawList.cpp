#include "platform/graphics/UIDrawList.h"

#include <algorithm>
#include <initializer_list>

namespace qm {

UIRect UIRect::Intersect(const UIRect& o) const {
    const float x0 = std::max(x, o.x), y0 = std::max(y, o.y);
    const float x1 = std::min(XMax(), o.XMax()), y1 = std::min(YMax(), o.YMax());
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

void UIDrawList::Clear() {
    vertices_.clear();
    batches_.clear();
    clipped_ = false;
    covered_ = 0;
}

void UIDrawList::SetClip(bool clipped, UIRect clip) {
    clipped_ = clipped;
    clip_ = clip;
}

UIBatch& UIDrawList::BatchFor(const TextureImage* tex, std::string_view renderTexture) {
    if (batches_.size() <= covered_ || batches_.back().texture != tex ||
        batches_.back().renderTexture != renderTexture || batches_.back().clipped != clipped_ ||
        (clipped_ &&
         (batches_.back().clip.x != clip_.x || batches_.back().clip.y != clip_.y ||
          batches_.back().clip.width != clip_.width || batches_.back().clip.height != clip_.height))) {
        UIBatch b;
        b.texture = tex;
        b.renderTexture = renderTexture;
        b.first = vertices_.size();
        b.clipped = clipped_;
        b.clip = clip_;
        batches_.push_back(b);
    }
    return batches_.back();
}

void UIDrawList::AddTriangle(const TextureImage* tex, const UIVertex& a, const UIVertex& b,
                             const UIVertex& c) {
    UIBatch& batch = BatchFor(tex);
    vertices_.push_back(a);
    vertices_.push_back(b);
    vertices_.push_back(c);
    batch.count += 3;
}

void UIDrawList::AddQuad(const TextureImage* tex, const UIVertex (&q)[4]) {
    AddTriangle(tex, q[0], q[1], q[2]);
    AddTriangle(tex, q[0], q[2], q[3]);
}

void UIDrawList::AddRect(const TextureImage* tex, UIRect r, float u0, float v0, float u1, float v1, Color c) {
    const UIVertex q[4] = {{r.x, r.y, u0, v0, c},
                           {r.XMax(), r.y, u1, v0, c},
                           {r.XMax(), r.YMax(), u1, v1, c},
                           {r.x, r.YMax(), u0, v1, c}};
    AddQuad(tex, q);
}

void UIDrawList::AddRenderTexture(std::string_view name, UIRect r, Color c) {
    // A camera's picture has its first row at the bottom.
    const UIVertex q[4] = {{r.x, r.y, 0, 0, c},
                           {r.XMax(), r.y, 1, 0, c},
                           {r.XMax(), r.YMax(), 1, 1, c},
                           {r.x, r.YMax(), 0, 1, c}};
    UIBatch& batch = BatchFor(nullptr, name);
    for (int i : {0, 1, 2, 0, 2, 3}) vertices_.push_back(q[i]);
    batch.count += 6;
}

}  // namespace qm
