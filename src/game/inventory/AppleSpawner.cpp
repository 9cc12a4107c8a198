#include "game/inventory/AppleSpawner.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/EventTrace.h"
#include "platform/core/Fields.h"
#include "platform/core/Log.h"
#include "platform/core/Node.h"
#include "platform/core/Random.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/io/SceneFile.h"

namespace qm {

REGISTER_COMPONENT(AppleSpawner);

namespace {
constexpr const char* kAppleTag = "Apple";
constexpr float kScatter = 0.5f;  // metres either way along x and z
}  // namespace

void AppleSpawner::Reflect(Fields& f) {
    f("appleTemplate", appleTemplate);
    f("SpawnInterval", SpawnInterval);
    f("SpawnLimit", SpawnLimit);
}

void AppleSpawner::Start() {
    spawnPoints_.clear();
    // Every node below the spawner, at any depth; the spawner's own node is not a place.
    std::vector<Node*> open(node().Children().begin(), node().Children().end());
    while (!open.empty()) {
        Node* n = open.back();
        open.pop_back();
        spawnPoints_.push_back(n);
        for (Node* c : n->Children()) open.push_back(c);
    }
    if (spawnPoints_.empty())
        Log::Warn("AppleSpawner '" + gameObject()->name + "': no spawn points below it");
    lastSpawnTime_ = Time::time;
}

void AppleSpawner::Update() {
    if (Time::time - lastSpawnTime_ <= SpawnInterval) return;
    lastSpawnTime_ = Time::time;
    TrySpawn();
}

int AppleSpawner::ShownApples() const {
    return static_cast<int>(gameObject()->GetEngine().FindObjectsWithTag(kAppleTag).size());
}

SceneObject* AppleSpawner::TrySpawn() {
    if (spawnPoints_.empty() || ShownApples() >= SpawnLimit) return nullptr;
    Node* point = spawnPoints_[Random::Range(0, static_cast<int>(spawnPoints_.size()))].Get();
    if (!point) return nullptr;
    Vector3 at = point->Position();
    at.x += Random::Range(-kScatter, kScatter);
    at.z += Random::Range(-kScatter, kScatter);
    SceneObject* apple = InstantiateResource(appleTemplate, at, Quaternion::Identity());
    if (!apple) {
        Log::Error("AppleSpawner '" + gameObject()->name + "': no template \"" + appleTemplate + "\"");
        return nullptr;
    }
    EventTrace::Emit("spawned", {{"object", apple->name}, {"spawner", gameObject()->name}, {"position", at}});
    return apple;
}

}  // namespace qm
