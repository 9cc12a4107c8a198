/*
 * Tells what a walker stands on by casting a ray down through his feet and classifying the first
 * object that is not part of him. SurfaceUnder does the casting and hands that object to
 * SurfaceOf, which goes by texture first and tag second.
 */
#include "game/enemies/StepSurface.h"

#include <string_view>

#include "platform/core/Node.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Physics.h"
#include "platform/render/MeshRenderer.h"

namespace qm {

namespace {

constexpr float kRayLift = 0.5f;   // the ray starts this far above the feet (steps, thresholds)
constexpr float kRayReach = 0.5f;  // and looks this far below them
constexpr int kMaxSkips = 4;       // the walker's own colliders it may pass on the way down

struct TextureSurface {
    std::string_view texture;
    StepSurface surface;
};

// Matched by the whole path, so a new floor texture counts as stone until it has an entry here.
constexpr TextureSurface kTextures[] = {
    {"Textures/WoodFloor", StepSurface::Wood},      {"Textures/Planks", StepSurface::Wood},
    {"Textures/Grass", StepSurface::Grass},         {"Textures/Soil", StepSurface::Grass},
    {"Textures/Leaves", StepSurface::Grass},        {"Textures/KitchenTiles", StepSurface::Tiles},
    {"Textures/BathroomTiles", StepSurface::Tiles}, {"Textures/Metal", StepSurface::Tiles},
    {"Textures/LabPanels", StepSurface::Tiles},
};

bool IsPartOf(const SceneObject& o, const SceneObject& self) {
    return &o == &self || o.node.IsChildOf(&self.node);
}

}  // namespace

const char* StepSurfaceName(StepSurface surface) {
    switch (surface) {
        case StepSurface::Wood:
            return "Wood";
        case StepSurface::Grass:
            return "Grass";
        case StepSurface::Stone:
            return "Stone";
        case StepSurface::Tiles:
            return "Tiles";
    }
    return "Stone";
}

StepSurface SurfaceOf(const SceneObject& ground) {
    // A textured object is settled here and its tag is not looked at; the tag counts just for
    // ground without a renderer or texture.
    if (const auto* r = ground.GetComponent<MeshRenderer>(); r && !r->texture.empty()) {
        for (const TextureSurface& t : kTextures)
            if (r->texture == t.texture) return t.surface;
        return StepSurface::Stone;  // concrete, paving, asphalt, brick
    }
    if (ground.CompareTag("Ground")) return StepSurface::Grass;
    return StepSurface::Stone;
}

// `surface` is written only when the result is true; on false the caller's value stays as it was.
bool SurfaceUnder(Vector3 feet, int layerMask, const SceneObject& self, StepSurface& surface) {
    Vector3 from = feet + Vector3{0, kRayLift, 0};
    float reach = kRayLift + kRayReach;
    for (int i = 0; i <= kMaxSkips; ++i) {
        RaycastHit hit;
        if (!Physics::Raycast(from, Vector3::Down(), hit, reach, layerMask, QueryTriggerInteraction::Ignore))
            break;
        if (hit.gameObject && !IsPartOf(*hit.gameObject, self)) {
            surface = SurfaceOf(*hit.gameObject);
            return true;
        }
        // Restarts 1 cm beyond the collider just passed and shortens the ray by as much, so its
        // lower end stays put: a hit at 0.3 leaves 0.69 of the 1.0 reach.
        const float past = hit.distance + 0.01f;
        from = from + Vector3::Down() * past;
        reach -= past;
        if (reach <= 0) break;
    }
    return false;
}

}  // namespace qm
