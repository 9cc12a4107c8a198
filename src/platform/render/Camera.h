#pragma once
// A view into the scene. Several may exist (player, cinematic, puzzle, minimap);
// enabled ones draw in order of `depth`, the highest on top. A camera with a target texture
// draws into that named picture instead (before the screen), which an interface image can show.
#include <string>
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
    void OnEnable() override;
    void OnDisable() override;

    float fieldOfView = 60;  // vertical, degrees
    float nearClipPlane = 0.1f;
    float farClipPlane = 500;
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Color backgroundColor{0.19f, 0.3f, 0.47f, 1};
    int depth = 0;
    int cullingMask = ~0;       // layers drawn: bit n for layer n
    std::string targetTexture;  // empty: the screen
    int targetWidth = 256, targetHeight = 256;

    bool HasTarget() const { return !targetTexture.empty(); }

    // The enabled camera tagged "MainCamera", else the first enabled one drawing to the screen.
    static Camera* Main();
    static std::vector<Camera*> AllEnabled();  // sorted by depth

    // Of the picture drawn: the target's size for a camera with one, else the screen's.
    int PixelWidth() const;
    int PixelHeight() const;
    float Aspect() const;
    Matrix4x4 ViewMatrix() const;
    Matrix4x4 ProjectionMatrix() const;
    // Pixels of the picture drawn (origin bottom left); z of the point is the distance along the view.
    Ray ScreenPointToRay(Vector2 screen) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 WorldToScreenPoint(Vector3 world) const;
};

}  // namespace qm
