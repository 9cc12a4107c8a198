#pragma once
// Keeps `spawnObject` out of the world for a random 30 to 60 s from the level's start,
// then shows it.
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"

namespace qm {

class SceneObject;

class SpawnerWithDelay : public Component {
    QM_COMPONENT(SpawnerWithDelay)
public:
    static constexpr float kMinDelay = 30;
    static constexpr float kMaxDelay = 60;

    Ref<SceneObject> spawnObject;

    void Reflect(Fields& f) override;
    void Start() override;

    float Delay() const { return delay_; }

private:
    Routine ShowAfterDelay();
    float delay_ = 0;
};

}  // namespace qm
