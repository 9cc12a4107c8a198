#include "platform/render/Culling.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

#include "platform/render/Lamps.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshBatches.h"

namespace qm {
namespace {

// Round primitives whose bounding sphere is narrower than this radius on the screen are drawn
// with their coarse meshes: at that size eight segments around look as round as twelve.
constexpr float kCoarsePixels = 12;

// The largest of the instance's three axis scales, squared.
float LargestScaleSquared(const float* m) {
    const float sx = m[0] * m[0] + m[1] * m[1] + m[2] * m[2], sy = m[4] * m[4] + m[5] * m[5] + m[6] * m[6],
                sz = m[8] * m[8] + m[9] * m[9] + m[10] * m[10];
    return std::max({sx, sy, sz});
}

// Far beyond the shadow map's square everything is lit: a batch wholly out there is drawn
// without reading the map.
bool ReachesShadowMap(const MeshBatch& b, const RenderView& v,
                      const std::vector<std::pair<float, uint32_t>>& order) {
    if (!(v.features & kShadowed)) return false;
    const Matrix4x4& s = v.shadowMatrix;
    const float reach = 1 / kShadowSpan;  // metres into texture units
    for (const auto& [d2, i] : order) {
        const float* m = b.all[i].m;
        const float r = b.mesh->radius * std::sqrt(LargestScaleSquared(m)) * reach;
        const float u = s.At(0, 0) * m[12] + s.At(0, 1) * m[13] + s.At(0, 2) * m[14] + s.At(0, 3);
        const float w = s.At(1, 0) * m[12] + s.At(1, 1) * m[13] + s.At(1, 2) * m[14] + s.At(1, 3);
        if (u > -r && u < 1 + r && w > -r && w < 1 + r) return true;
    }
    return false;
}

// Instances lit alike together (nearest first among them), so each run is drawn with its lamps;
// the runs in the order of their nearest instances, so the depth test still turns away what
// the near ones hide.
void GroupByLamps(MeshBatch& b) {
    std::vector<uint16_t> seen;  // the masks, in the order of their nearest instances
    for (int k = 0; k < 4; ++k) {
        std::vector<uint16_t>& masks = b.masks[k];
        if (std::adjacent_find(masks.begin(), masks.end(), std::not_equal_to<>()) == masks.end()) continue;
        seen.clear();
        std::vector<uint32_t> idx(masks.size()), rank(masks.size());
        for (uint32_t i = 0; i < idx.size(); ++i) {
            auto at = std::find(seen.begin(), seen.end(), masks[i]);
            if (at == seen.end()) at = seen.insert(seen.end(), masks[i]);
            idx[i] = i;
            rank[i] = static_cast<uint32_t>(at - seen.begin());
        }
        std::stable_sort(idx.begin(), idx.end(), [&](uint32_t x, uint32_t y) { return rank[x] < rank[y]; });
        std::vector<MeshInstance> list(idx.size());
        std::vector<uint16_t> sorted(idx.size());
        for (size_t i = 0; i < idx.size(); ++i) list[i] = b.view[k][idx[i]], sorted[i] = masks[idx[i]];
        b.view[k].swap(list);
        masks.swap(sorted);
    }
}

}  // namespace

void SetPlanes(RenderView& v) {
    const Matrix4x4& vp = v.viewProj;
    for (int i = 0; i < 6; ++i) {
        const int row = i / 2;
        const float sign = (i % 2) ? -1.0f : 1.0f;
        float len = 0;
        for (int c = 0; c < 4; ++c) {
            v.planes[i][c] = vp.At(3, c) + sign * vp.At(row, c);
            if (c < 3) len += v.planes[i][c] * v.planes[i][c];
        }
        len = std::sqrt(len);
        for (float& p : v.planes[i]) p /= len;
    }
}

// Nearest first, so that the depth test turns away hidden fragments before they are shaded.
void MeshBatches::Cull(MeshBatch& b, const RenderView& v) {
    std::vector<std::pair<float, uint32_t>>& order = order_;
    order.clear();
    const Vector3 cp = v.camPos;
    const float radius = b.mesh->radius;
    for (size_t i = 0; i < b.all.size(); ++i) {
        if (v.masked && !(b.bits[i] & v.mask)) continue;
        if (v.castersOnly && b.all[i].params[1] == 0) continue;
        const float* m = b.all[i].m;
        const float r = radius * std::sqrt(LargestScaleSquared(m)) + 0.1f;
        bool inside = true;
        for (const auto& pl : v.planes)
            if (pl[0] * m[12] + pl[1] * m[13] + pl[2] * m[14] + pl[3] < -r) {
                inside = false;
                break;
            }
        if (!inside) continue;
        const float dx = m[12] - cp.x, dy = m[13] - cp.y, dz = m[14] - cp.z;
        order.push_back({dx * dx + dy * dy + dz * dz, static_cast<uint32_t>(i)});
    }
    std::sort(order.begin(), order.end());
    for (auto& list : b.view) list.clear();
    b.nearest = order.empty() ? 0 : order.front().first;
    b.highest = -std::numeric_limits<float>::infinity();
    for (const auto& [d2, i] : order) b.highest = std::max(b.highest, b.all[i].m[13]);
    b.shadowed = ReachesShadowMap(b, v, order);
    for (auto& list : b.masks) list.clear();
    const Mesh::Box& box = b.mesh->Bounds();
    for (const auto& [d2, i] : order) {
        const float* m = b.all[i].m;
        const float det = m[0] * (m[5] * m[10] - m[6] * m[9]) - m[4] * (m[1] * m[10] - m[2] * m[9]) +
                          m[8] * (m[1] * m[6] - m[2] * m[5]);
        const float r = radius * std::sqrt(LargestScaleSquared(m));
        const bool coarse =
            b.mesh->coarse && r * r * v.pixelsPerUnit * v.pixelsPerUnit < kCoarsePixels * kCoarsePixels * d2;
        const uint16_t mask = LampsReaching(v, m, box, r);
        const int list = (coarse ? 2 : 0) + (det < 0 ? 1 : 0);
        b.view[list].push_back(b.all[i]);
        b.masks[list].push_back(mask);
    }
    if (v.lampCount > 0) GroupByLamps(b);
}

}  // namespace qm
