#include "platform/render/Lamps.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/core/Node.h"
#include "platform/render/BoxDistance.h"
#include "platform/render/RenderSettings.h"

namespace qm {
namespace {

constexpr float kLampReach = 25;  // metres from the camera to the edge of a lamp's light

}  // namespace

void GatherLights(FrameScene& scene) {
    Light* light = Light::Main();
    scene.lightDir = light ? light->node().Forward() : Vector3{0, -1, 0};
    scene.lightRotation = light ? light->node().Rotation() : Quaternion::Euler(90, 0, 0);
    scene.lightColor = light ? light->color : Color::Black();
    scene.lightIntensity = light ? light->intensity : 0;
    const float sun = light ? light->Brightness() : 0;
    scene.shadows = light && sun >= kDarkSun ? light->shadows : LightShadows::None;
    for (Light* l : Light::Points()) {
        if (l->onlyWhenDark && sun >= kDarkSun) continue;
        if (l->intensity <= 0 || l->range <= 0) continue;
        const Color c = l->color;
        const float k = l->intensity * RenderSettings::exposure;
        scene.lamps.push_back({l->node().Position(), {c.r * k, c.g * k, c.b * k, 1}, l->range});
    }
}

// A lamp whose light ends far from the camera is left out: its pool is a few pixels across
// there and lit fragments cost the same for every pixel on the screen.
void SelectViewLamps(RenderView& v, const FrameScene& scene) {
    std::vector<std::pair<float, const Lamp*>> near;
    for (const Lamp& l : scene.lamps) {
        bool inside = true;
        for (const auto& pl : v.planes)
            if (pl[0] * l.position.x + pl[1] * l.position.y + pl[2] * l.position.z + pl[3] < -l.range) {
                inside = false;
                break;
            }
        const float gap = Vector3::Distance(l.position, v.camPos) - l.range;
        if (inside && gap < kLampReach) near.push_back({gap, &l});
    }
    std::sort(near.begin(), near.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    v.lampCount = std::min(static_cast<int>(near.size()), kViewLamps);
    for (int i = 0; i < v.lampCount; ++i) {
        const Lamp& l = *near[static_cast<size_t>(i)].second;
        v.lamps[i][0] = l.position.x, v.lamps[i][1] = l.position.y, v.lamps[i][2] = l.position.z;
        v.lamps[i][3] = l.range;
        v.lampColors[i][0] = l.color.r, v.lampColors[i][1] = l.color.g, v.lampColors[i][2] = l.color.b;
    }
}

// By the instance's box (its sphere when it is no box).
uint16_t LampsReaching(const RenderView& v, const float* m, const Mesh::Box& box, float radius) {
    uint16_t mask = 0;
    for (int k = 0, n = 0; k < v.lampCount && n < kMaxLamps; ++k) {
        const float range = v.lamps[k][3];
        const Vector3 lamp{v.lamps[k][0], v.lamps[k][1], v.lamps[k][2]};
        const float toBox = SquaredDistanceToPlacedBox(m, box, lamp);
        const float reach = radius + range;
        const float dx = m[12] - lamp.x, dy = m[13] - lamp.y, dz = m[14] - lamp.z;
        const bool lit = toBox >= 0 ? toBox < range * range : dx * dx + dy * dy + dz * dz < reach * reach;
        if (lit) mask |= static_cast<uint16_t>(1u << k), ++n;
    }
    return mask;
}

}  // namespace qm
