#pragma once
// Triangles of the interface for one frame, in screen pixels (y up), batched by texture.
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"
#include "platform/graphics/TextureImage.h"

namespace qm {

struct UIRect {
    float x = 0, y = 0, width = 0, height = 0;
    bool Contains(Vector2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
    Vector2 Center() const { return {x + width / 2, y + height / 2}; }
    float XMax() const { return x + width; }
    float YMax() const { return y + height; }
    UIRect Intersect(const UIRect& o) const;
};

struct UIVertex {
    float x, y, u, v;
    Color color;
};

struct UIBatch {
    const TextureImage* texture = nullptr;  // null: plain colour
    std::string renderTexture;              // non-empty: the picture a camera draws, by name
    size_t first = 0, count = 0;            // vertices
    bool clipped = false;
    UIRect clip;
};

class UIDrawList {
public:
    void Clear();
    void SetClip(bool clipped, UIRect clip);
    // Corners in order bottom-left, bottom-right, top-right, top-left.
    void AddQuad(const TextureImage* tex, const UIVertex (&corners)[4]);
    void AddRect(const TextureImage* tex, UIRect r, float u0, float v0, float u1, float v1, Color c);
    void AddTriangle(const TextureImage* tex, const UIVertex& a, const UIVertex& b, const UIVertex& c);
    // The picture of the camera whose target texture is `name`, stretched over `r`.
    void AddRenderTexture(std::string_view name, UIRect r, Color c);

    const std::vector<UIVertex>& Vertices() const { return vertices_; }
    const std::vector<UIBatch>& Batches() const { return batches_; }
    // What was added so far lies under an opaque panel over the whole screen, added next: it is
    // not drawn, though its pictures are kept ready for when the panel goes.
    void CoverWhatCameBefore() { covered_ = batches_.size(); }
    // The first batches, under such a panel.
    size_t CoveredBatches() const { return covered_; }

private:
    UIBatch& BatchFor(const TextureImage* tex, std::string_view renderTexture = {});
    std::vector<UIVertex> vertices_;
    std::vector<UIBatch> batches_;
    bool clipped_ = false;
    UIRect clip_;
    size_t covered_ = 0;
};

}  // namespace qm
