// The enemies in the first level: one frame of the neighbour's and the officer's logic
// (sight ray and path queries included), a hearing query, and a whole headless frame of
// the level with both of them active.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "game/enemies/CopController.h"
#include "game/enemies/EnemyController.h"
#include "game/enemies/OnYardDetection.h"
#include "game/foundation/ConstNames.h"
#include "game/player/PlayerController.h"
#include "platform/core/Engine.h"
#include "platform/core/EngineSystems.h"
#include "platform/core/Log.h"
#include "platform/core/Node.h"
#include "platform/io/SceneManager.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/PlayerPrefs.h"

namespace qm {
namespace {

// The level at quest 3 of chapter 2: the neighbour walks his night round, the officer his
// beat; with `chasing` the player stands in the yard 12 in front of the neighbour, so that
// he sees him and chases.
struct Level {
    std::string dir = (std::filesystem::temp_directory_path() / "qm-bench-enemies").string();
    Engine engine;
    EnemyController* neighbour = nullptr;
    CopController* cop = nullptr;
    Node* player = nullptr;

    explicit Level(bool chasing) {
        std::filesystem::create_directories(dir);
        DataFolder::SetPath(dir);
        PlayerPrefs::Open(dir + "/prefs.sqlite");
        PlayerPrefs::SetInt(ConstNames::CURRENT_QUEST, 3);
        PlayerPrefs::SetInt(ConstNames::CURRENT_CHAPTER, 2);
        InstallEngineSystems(engine);
        std::string err;
        if (!SceneManager::LoadSceneNow(engine, ConstNames::LEVEL_1, &err)) Log::Error(err);
        engine.StepFrames(240);  // the nav mesh, the first patrol walk
        neighbour = EnemyController::Instance;
        cop = CopController::copController;
        player = PlayerController::_playerTransform.Get();
        if (chasing && neighbour && player) {
            neighbour->node().SetPosition({0, 0, 14});
            neighbour->node().SetRotation(Quaternion::Euler(0, 180, 0));
            player->SetPosition({0, 0.8f, 2});
            OnYardDetection::onYard = true;
            engine.StepFrames(30);
        }
    }
    ~Level() { PlayerPrefs::Close(); }
};

void BM_EnemyLogicFrame(benchmark::State& state) {
    Level level(true);
    if (!level.neighbour || !level.cop || level.neighbour->_state != EnemyState::ChasePlayer) {
        state.SkipWithError("the neighbour is not chasing");
        return;
    }
    const Vector3 noise = level.player->Position();
    for (auto _ : state) {
        level.neighbour->Update();
        level.cop->Update();
        benchmark::DoNotOptimize(level.neighbour->CalcPathLength(noise));
    }
}
BENCHMARK(BM_EnemyLogicFrame)->Unit(benchmark::kMicrosecond)->Repetitions(7)->ReportAggregatesOnly(true);

void BM_LevelFrameWithBothEnemies(benchmark::State& state) {
    Level level(false);
    for (auto _ : state) level.engine.StepFrames(1);
    state.counters["neighbour_state"] =
        static_cast<int>(level.neighbour ? level.neighbour->_state : EnemyState::None);
}
BENCHMARK(BM_LevelFrameWithBothEnemies)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(7)
    ->ReportAggregatesOnly(true);

// The level at its first quest once everything loose has settled (a few seconds in): the
// frame the player pays while standing still.
void BM_LevelFrameAtRest(benchmark::State& state) {
    std::string dir = (std::filesystem::temp_directory_path() / "qm-bench-rest").string();
    std::filesystem::create_directories(dir);
    DataFolder::SetPath(dir);
    PlayerPrefs::Open(dir + "/prefs.sqlite");
    {
        Engine engine;
        InstallEngineSystems(engine);
        std::string err;
        if (!SceneManager::LoadSceneNow(engine, ConstNames::LEVEL_1, &err)) Log::Error(err);
        engine.StepFrames(600);
        for (auto _ : state) engine.StepFrames(1);
    }
    PlayerPrefs::Close();
}
BENCHMARK(BM_LevelFrameAtRest)->Unit(benchmark::kMicrosecond)->Repetitions(7)->ReportAggregatesOnly(true);

}  // namespace
}  // namespace qm

BENCHMARK_MAIN();
