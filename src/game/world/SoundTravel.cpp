#include "game/world/SoundTravel.h"

#include <algorithm>

#include "game/world/Doors.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Fields.h"
#include "platform/core/Node.h"
#include "platform/core/SceneObject.h"
#include "platform/navigation/NavAgent.h"
#include "platform/navigation/NavMesh.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"

namespace qm {

REGISTER_COMPONENT(SoundTravel);

namespace {
// Nearer than this, a sound is the player's own (his steps, what he holds).
constexpr float kOwnSound = 1.0f;
// Enough for a wall, a door and a few more leaves on the way.
constexpr int kMaxHits = 8;
constexpr float kPastHit = 0.02f;

bool Inside(const SceneObject* o, const SceneObject* root) {
    for (; o; o = o->Parent())
        if (o == root) return true;
    return false;
}

// People, drones and loose things stand in a sound's way, but hide it no more than air.
bool Passes(const RaycastHit& hit) {
    if (hit.rigidbody && !hit.rigidbody->IsKinematic()) return true;
    return hit.gameObject && hit.gameObject->GetComponentInParent<NavAgent>();
}
}  // namespace

void SoundTravel::Reflect(Fields& f) {
    f("blockMask", blockMask);
    f("wallOcclusion", wallOcclusion);
    f("fullDetour", fullDetour);
    f("doorDamping", doorDamping);
}

void SoundTravel::OnEnable() {
    if (auto* audio = AudioSystem::Get()) audio->SetOcclusion(this);
}

void SoundTravel::OnDisable() {
    if (auto* audio = AudioSystem::GetOrNull()) audio->ClearOcclusion(this);
}

float SoundTravel::Occlusion(const AudioSource& source, Vector3 sourcePosition, Vector3 listenerPosition) {
    const float straight = Vector3::Distance(sourcePosition, listenerPosition);
    if (straight < kOwnSound) return 0;
    const Line line = Between(listenerPosition, sourcePosition, source.gameObject());
    if (!line.wall && line.doors == 0) return 0;
    // The walk matters only behind walls: a door leaf stands on the walk itself.
    const float walk = line.wall ? Walk(sourcePosition, listenerPosition) : straight;
    return Muffle(line, straight, walk);
}

SoundTravel::Line SoundTravel::Between(Vector3 ears, Vector3 sound, const SceneObject* ownObject) const {
    Line line;
    const Vector3 toSound = sound - ears;
    float left = toSound.Magnitude();
    if (left <= 0) return line;
    const Vector3 dir = toSound / left;
    Vector3 from = ears;
    RaycastHit hit;
    for (int i = 0;
         i < kMaxHits && Physics::Raycast(from, dir, hit, left, blockMask, QueryTriggerInteraction::Ignore);
         ++i) {
        const SceneObject* o = hit.gameObject;
        if (!Inside(o, ownObject) && !Passes(hit)) {
            if (o && o->GetComponentInParent<Doors>())
                ++line.doors;
            else
                line.wall = true;
        }
        from = hit.point + dir * kPastHit;
        left -= hit.distance + kPastHit;
        if (left <= 0) break;
    }
    return line;
}

float SoundTravel::Muffle(Line line, float straight, float walk) const {
    float walls = 0;
    if (line.wall) {
        const float detour = std::max(0.0f, walk - straight);
        walls = wallOcclusion +
                (1 - wallOcclusion) * std::clamp(detour / std::max(fullDetour, 0.01f), 0.0f, 1.0f);
    }
    float open = 1 - walls;
    for (int i = 0; i < line.doors; ++i) open *= std::clamp(doorDamping, 0.0f, 1.0f);
    return 1 - open;
}

float SoundTravel::Walk(Vector3 from, Vector3 to) {
    NavMeshPath path;
    if (NavMesh::GetOrNull()) NavMesh::CalculatePath(from, to, NavMesh::AllAreas, path);
    float length = 0;
    Vector3 previous = from;
    for (const Vector3& corner : path.corners) {
        length += Vector3::Distance(previous, corner);
        previous = corner;
    }
    return length + Vector3::Distance(previous, to);
}

}  // namespace qm
