#include "platform/render/Camera.h"

#include <algorithm>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/ComponentRoster.h"
#include "platform/core/Engine.h"
#include "platform/core/Fields.h"
#include "platform/graphics/Screen.h"

namespace qm {

REGISTER_COMPONENT(Camera);

namespace {
ComponentRoster& Roster() {
    static ComponentRoster roster;
    return roster;
}
}  // namespace
QM_ENUM_NAMES(CameraClearFlags, {{"Skybox", 0}, {"SolidColor", 1}, {"Depth", 2}});

void Camera::Reflect(Fields& f) {
    f("fieldOfView", fieldOfView);
    f("nearClipPlane", nearClipPlane);
    f("farClipPlane", farClipPlane);
    f("clearFlags", clearFlags);
    f("backgroundColor", backgroundColor);
    f("depth", depth);
    f("cullingMask", cullingMask);
    f("targetTexture", targetTexture);
    f("targetWidth", targetWidth);
    f("targetHeight", targetHeight);
}

void Camera::OnEnable() {
    Roster().Add(this);
}
void Camera::OnDisable() {
    Roster().Remove(this);
}

std::vector<Camera*> Camera::AllEnabled() {
    std::vector<Camera*> out;
    for (Component* c : Roster().Of(Engine::Current())) out.push_back(static_cast<Camera*>(c));
    std::stable_sort(out.begin(), out.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
    return out;
}

Camera* Camera::Main() {
    Camera* first = nullptr;
    for (Component* m : Roster().Of(Engine::Current())) {
        auto* c = static_cast<Camera*>(m);
        if (c->CompareTag("MainCamera")) return c;
        if (!first && !c->HasTarget()) first = c;
    }
    return first;
}

int Camera::PixelWidth() const {
    return HasTarget() ? std::max(1, targetWidth) : Screen::Width();
}
int Camera::PixelHeight() const {
    return HasTarget() ? std::max(1, targetHeight) : Screen::Height();
}

float Camera::Aspect() const {
    return static_cast<float>(PixelWidth()) / std::max(1, PixelHeight());
}

Matrix4x4 Camera::ViewMatrix() const {
    return Matrix4x4::View(node().Position(), node().Rotation());
}

Matrix4x4 Camera::ProjectionMatrix() const {
    return Matrix4x4::Perspective(fieldOfView, Aspect(), nearClipPlane, farClipPlane);
}

Ray Camera::ScreenPointToRay(Vector2 s) const {
    const float nx = 2 * s.x / PixelWidth() - 1, ny = 2 * s.y / PixelHeight() - 1;
    const float t = std::tan(fieldOfView * Mathf::Deg2Rad / 2);
    const Vector3 local{nx * t * Aspect(), ny * t, 1};
    return {node().Position(), (node().Rotation() * local).Normalized()};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 s) const {
    const float nx = 2 * s.x / PixelWidth() - 1, ny = 2 * s.y / PixelHeight() - 1;
    const float t = std::tan(fieldOfView * Mathf::Deg2Rad / 2);
    const Vector3 local{nx * t * Aspect() * s.z, ny * t * s.z, s.z};
    return node().Position() + node().Rotation() * local;
}

Vector3 Camera::WorldToScreenPoint(Vector3 w) const {
    const Vector3 local = Quaternion::Inverse(node().Rotation()) * (w - node().Position());
    const float t = std::tan(fieldOfView * Mathf::Deg2Rad / 2);
    if (local.z == 0) return {0, 0, 0};
    const float nx = local.x / (local.z * t * Aspect()), ny = local.y / (local.z * t);
    return {(nx + 1) / 2 * PixelWidth(), (ny + 1) / 2 * PixelHeight(), local.z};
}

}  // namespace qm
