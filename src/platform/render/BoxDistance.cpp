/*
 * Works along the box's own axes: the matrix columns give each axis's direction and scale, and
 * since these are at right angles, the squared overshoots simply add up.
 */
#include "platform/render/BoxDistance.h"

#include <algorithm>
#include <cmath>

namespace qm {

float SquaredDistanceToPlacedBox(const float m[16], const Mesh::Box& box, Vector3 p) {
    constexpr float kFlat = 1e-6f, kSkew = 1e-3f;
    Vector3 axis[3];
    float length[3];
    for (int i = 0; i < 3; ++i) {
        const Vector3 a{m[4 * i], m[4 * i + 1], m[4 * i + 2]};
        length[i] = a.Magnitude();
        if (length[i] < kFlat) return -1;
        axis[i] = a * (1 / length[i]);
    }
    if (std::abs(Vector3::Dot(axis[0], axis[1])) > kSkew ||
        std::abs(Vector3::Dot(axis[0], axis[2])) > kSkew || std::abs(Vector3::Dot(axis[1], axis[2])) > kSkew)
        return -1;
    const Vector3 d = p - Vector3{m[12], m[13], m[14]};
    const float lo[3] = {box.min.x, box.min.y, box.min.z}, hi[3] = {box.max.x, box.max.y, box.max.z};
    float sum = 0;
    for (int i = 0; i < 3; ++i) {
        const float along = Vector3::Dot(d, axis[i]);
        // With scale 2 and a box from -1 to 1, a point at 5 clamps to 2 and adds 3 * 3 = 9; one at
        // 1.5 adds 0.
        const float outside = along - std::clamp(along, lo[i] * length[i], hi[i] * length[i]);
        sum += outside * outside;
    }
    return sum;
}

}  // namespace qm
