#include "game/enemies/EnemyController.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"

namespace qm {

REGISTER_COMPONENT(EnemyController);

EnemyController* EnemyController::Instance = nullptr;

void EnemyController::Awake() {
    if (Instance && Instance != this) {
        Engine::Current()->Destroy(gameObject());
        return;
    }
    Instance = this;
}

void EnemyController::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void EnemyController::StartWalkToNoise(Vector3, int) {}

void EnemyController::ReportNoise(Vector3 position, int level) {
    if (Instance) Instance->StartWalkToNoise(position, level);
}

}  // namespace qm
