/*
 * Adds up his horizontal movement frame by frame until it reaches the stride of his present gait,
 * then has Step find the surface and play the sound. OnEnable sets the starting point, so movement
 * made while disabled isn't counted.
 */
#include "game/enemies/EnemyFootsteps.h"

#include "game/foundation/WorldSound.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Fields.h"
#include "platform/core/Node.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"

namespace qm {

REGISTER_COMPONENT(EnemyFootsteps);

namespace {

// More than this in one frame is a jump of the scene (a restart, a volume putting him back),
// not a walk.
constexpr float kTeleport = 2;

}  // namespace

void EnemyFootsteps::Reflect(Fields& f) {
    f("walkStride", walkStride);
    f("runStride", runStride);
    f("runSpeed", runSpeed);
    f("clips", clips);
    f("variants", variants);
    f("groundMask", groundMask);
}

void EnemyFootsteps::OnEnable() {
    last_ = node().Position();
    travelled_ = 0;
}

std::string EnemyFootsteps::StepClip(const std::string& folder, StepSurface surface, bool run, int variant) {
    return folder + StepSurfaceName(surface) + (run ? "Run" : "Walk") + std::to_string(variant);
}

void EnemyFootsteps::Update() {
    const Vector3 now = node().Position();
    const Vector3 moved{now.x - last_.x, 0, now.z - last_.z};
    // Stored before the early returns, so movement in a paused frame or a teleport is dropped, not
    // counted later.
    last_ = now;
    if (Time::deltaTime <= 0) return;
    const float d = moved.Magnitude();
    if (d > kTeleport) {
        travelled_ = 0;
        return;
    }
    const bool run = d / Time::deltaTime > runSpeed;
    travelled_ += d;
    if (travelled_ < (run ? runStride : walkStride)) return;
    // Any excess is dropped: 0.8 against a stride of 0.75 starts again from 0.
    travelled_ = 0;
    Step(run);
}

void EnemyFootsteps::Step(bool run) {
    StepSurface surface = StepSurface::Stone;
    if (!SurfaceUnder(node().Position(), groundMask, *gameObject(), surface)) return;  // in the air
    // Cycles from 1 to variants: with 2 it gives 1, 2, 1. Zero or fewer gives 1.
    variant_ = variants > 0 ? variant_ % variants + 1 : 1;
    WorldSound::PlayOneShot(WorldSound::SourceOf(*gameObject()), StepClip(clips, surface, run, variant_));
}

}  // namespace qm
