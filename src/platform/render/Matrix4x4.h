#pragma once
// Column-major 4x4 matrix for the renderer's transforms.
#include "platform/core/Math.h"

namespace qm {

struct Matrix4x4 {
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    static Matrix4x4 Identity() { return {}; }
    static Matrix4x4 TRS(Vector3 t, Quaternion r, Vector3 s);
    static Matrix4x4 Perspective(float fovYDeg, float aspect, float zNear, float zFar);
    // A box `halfWidth` x `halfHeight` across, `zNear` to `zFar` ahead, into GL clip space.
    static Matrix4x4 Orthographic(float halfWidth, float halfHeight, float zNear, float zFar);
    // World-to-camera for a camera at `position` turned by `rotation` (looking along +z).
    static Matrix4x4 View(Vector3 position, Quaternion rotation);
    Matrix4x4 operator*(const Matrix4x4& o) const;
    Vector3 MultiplyPoint(Vector3 p) const;  // with the perspective divide
    Matrix4x4 Inverse() const;
    float& At(int row, int col) { return m[col * 4 + row]; }
    float At(int row, int col) const { return m[col * 4 + row]; }
};

}  // namespace qm
