// The audio update in the first level: 32 spatial sources playing in and around the
// neighbour's house, heard by the player in the yard, with their occlusion (sight line,
// door leaves, walking paths) asked a few sources a frame. One frame of the audio system
// (BeginFrame and EndFrame) per iteration; `worst_ms` is the slowest of them.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "game/foundation/ConstNames.h"
#include "game/player/PlayerController.h"
#include "game/world/SoundTravel.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/EngineSystems.h"
#include "platform/core/Log.h"
#include "platform/core/Node.h"
#include "platform/core/Time.h"
#include "platform/io/SceneManager.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/PlayerPrefs.h"

namespace qm {
namespace {

struct Level {
    std::string dir = (std::filesystem::temp_directory_path() / "qm-bench-audio").string();
    Engine engine;
    AudioSystem* audio = nullptr;

    explicit Level(std::unique_ptr<AudioBackend> backend) {
        std::filesystem::create_directories(dir);
        DataFolder::SetPath(dir);
        PlayerPrefs::Open(dir + "/prefs.sqlite");
        PlayerPrefs::SetInt(ConstNames::CURRENT_QUEST, 3);
        PlayerPrefs::SetInt(ConstNames::CURRENT_CHAPTER, 1);
        if (backend) engine.AddSystem(std::make_unique<AudioSystem>(std::move(backend)));
        InstallEngineSystems(engine);
        std::string err;
        if (!SceneManager::LoadSceneNow(engine, ConstNames::LEVEL_1, &err)) Log::Error(err);
        engine.StepFrames(10);  // the nav mesh
        audio = AudioSystem::Get();
        if (Node* player = PlayerController::_playerTransform.Get()) player->SetPosition({2, 0.8f, 12});
        // Half in the house (behind its walls and doors), half about the yard.
        auto clip = AudioClip::Silent("Hum", 10.0f);
        for (int i = 0; i < 32; ++i) {
            const bool inside = i < 16;
            const float x =
                inside ? -6.5f + static_cast<float>(i % 4) * 4.2f : -20 + static_cast<float>(i % 8) * 5.5f;
            const float z = inside ? 25.5f + static_cast<float>(i / 4) * 2.8f : (i < 24 ? -5.0f : 20.0f);
            SceneObject* o = engine.CreateObject("Source" + std::to_string(i));
            o->node.SetPosition({x, 1.0f, z});
            auto* s = o->AddComponent<AudioSource>();
            s->loop = true;
            s->SetClip(clip);
            s->Play();
        }
        engine.StepFrames(30);
    }
    ~Level() { PlayerPrefs::Close(); }
};

void AudioFrames(benchmark::State& state, std::unique_ptr<AudioBackend> backend) {
    Level level(std::move(backend));
    if (level.audio->Playing().size() < 32) {
        state.SkipWithError("the sources do not all play");
        return;
    }
    Time::unscaledDeltaTime = 1.0f / 60;
    double worst = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        level.audio->BeginFrame();
        level.audio->EndFrame();
        worst = std::max(
            worst,
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    state.counters["worst_ms"] = worst;
    int muffled = 0;
    for (const AudioSystem::Heard& h : level.audio->Playing()) muffled += h.occlusion > 0;
    state.counters["muffled"] = muffled;
    state.SetLabel(level.audio->BackendName());
}

void BM_AudioUpdate32Sources(benchmark::State& state) {
    AudioFrames(state, nullptr);
}
BENCHMARK(BM_AudioUpdate32Sources)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The worst a frame can meet: all 32 start at once, each asking its occlusion as it starts.
void BM_Start32SoundsAtOnce(benchmark::State& state) {
    Level level(nullptr);
    auto clip = AudioClip::Silent("Step", 0.3f);
    std::vector<SceneObject*> objects;
    for (auto _ : state) {
        state.PauseTiming();
        for (SceneObject* o : objects) level.engine.DestroyImmediate(o);
        objects.clear();
        std::vector<AudioSource*> fresh;
        for (int i = 0; i < 32; ++i) {
            SceneObject* o = level.engine.Find("Source" + std::to_string(i));
            SceneObject* n = level.engine.CreateObject("Fresh");
            n->node.SetPosition(o->node.Position());
            fresh.push_back(n->AddComponent<AudioSource>());
            objects.push_back(n);
        }
        state.ResumeTiming();
        for (AudioSource* s : fresh) s->PlayOneShot(clip);
    }
}
BENCHMARK(BM_Start32SoundsAtOnce)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// One walk from a room of the house to the player in the yard, the dearest part of a query.
void BM_WalkFromTheHouse(benchmark::State& state) {
    Level level(nullptr);
    float length = 0;
    for (auto _ : state) benchmark::DoNotOptimize(length = SoundTravel::Walk({-6.5f, 1, 31}, {2, 1.4f, 12}));
    state.counters["walk"] = length;
}
BENCHMARK(BM_WalkFromTheHouse)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The same on OpenAL Soft with its silent output driver, where the library is there.
void BM_AudioUpdate32SourcesOpenAl(benchmark::State& state) {
    setenv("ALSOFT_DRIVERS", "null", 1);
    auto backend = AudioBackend::CreateOpenAl();
    if (!backend) {
        state.SkipWithError("OpenAL Soft did not open its null driver");
        return;
    }
    AudioFrames(state, std::move(backend));
}
BENCHMARK(BM_AudioUpdate32SourcesOpenAl)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
}  // namespace qm

BENCHMARK_MAIN();
