#pragma once
// A view into the scene. Several may exist (player, cinematic, puzzle, minimap);
// enabled ones draw in order of `depth`, the highest on top.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/render/Matrix4x4.h"

namespace qm {

enum class CameraClearFlags { Skybox, SolidColor, Depth };

struct Ray {
    Vector3 origin;
    Vector3 direction;
};

class Camera : public Component {
    QM_COMPONENT(Camera)
public:
    void Reflect(Fields& f) override;

    float fieldOfView = 60;  // vertical, degrees
    float nearClipPlane = 0.1f;
    float farClipPlane = 500;
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Color backgroundColor{0.19f, 0.3f, 0.47f, 1};
    int depth = 0;

    // The enabled camera tagged "MainCamera", else the first enabled camera; null if none.
    static Camera* Main();
    static std::vector<Camera*> AllEnabled();  // sorted by depth

    float Aspect() const;
    Matrix4x4 ViewMatrix() const;
    Matrix4x4 ProjectionMatrix() const;
    // Screen pixels (origin bottom left); z of the point is the distance along the view.
    Ray ScreenPointToRay(Vector2 screen) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 WorldToScreenPoint(Vector3 world) const;
};

}  // namespace qm
