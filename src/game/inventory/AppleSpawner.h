#pragma once
// Grows apples back in the yard: every `SpawnInterval` seconds, while fewer than
// `SpawnLimit` apples lie in view, one appears near a random point below this object.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace qm {

class Node;
class SceneObject;

class AppleSpawner : public Component {
    QM_COMPONENT(AppleSpawner)
public:
    std::string appleTemplate = "InventoryItems/Apple";
    float SpawnInterval = 60;
    int SpawnLimit = 3;

    void Reflect(Fields& f) override;
    void Start() override;
    void Update() override;

    // One attempt: the new apple, or null when the limit is reached or nothing could be made.
    SceneObject* TrySpawn();
    // The apples lying in the world (held ones are hidden and do not count).
    int ShownApples() const;

private:
    std::vector<Ref<Node>> spawnPoints_;
    float lastSpawnTime_ = 0;
};

}  // namespace qm
