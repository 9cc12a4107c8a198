// The guards and the player's weapons in one frame: 4 drones (two of them watching the
// player), 3 turrets firing at him, 2 cameras with him in their volumes, 6 armed traps with
// a body in each, and 10 projectiles in flight. Measured as whole headless frames of a bare
// arena with them and without them; the difference is their logic (and their bodies' share
// of the physics step). The goal: at most 100 microseconds.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "game/enemies/ProbeAI.h"
#include "game/enemies/SecurityCameraController.h"
#include "game/enemies/Turrel.h"
#include "game/foundation/ConstNames.h"
#include "game/foundation/PlayerBody.h"
#include "game/foundation/PlayerData.h"
#include "game/weapons/Trap.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/EngineSystems.h"
#include "platform/core/EventTrace.h"
#include "platform/core/Layers.h"
#include "platform/core/LevelContext.h"
#include "platform/core/Log.h"
#include "platform/core/Node.h"
#include "platform/core/SceneObject.h"
#include "platform/io/SceneFile.h"
#include "platform/navigation/NavAgent.h"
#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavMeshSettings.h"
#include "platform/navigation/NavMeshStatic.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/PlayerPrefs.h"

namespace qm {
namespace {

// The player as the guards see him: a body tagged "Player" that never freezes.
class ArenaPlayer : public Component, public PlayerBody {
    QM_COMPONENT(ArenaPlayer)
public:
    void Awake() override { Context().Provide<PlayerBody>(*this); }
    void OnDestroy() override { Context().Withdraw<PlayerBody>(*this); }
    void Update() override { PlayerData::_playerPosition = node().Position(); }
    Node* BodyNode() const override { return &node(); }
    bool ChapterComplete() const override { return false; }
    bool InDangerousZone() const override { return false; }
    void DisableControl() override {}
    void DisableCollisionCapsule() override {}
    void LookAlong(Vector3) override {}
    Vector3 LookDirection() const override { return {0, 0, 1}; }
};

struct Arena {
    std::string dir = (std::filesystem::temp_directory_path() / "qm-bench-guards").string();
    Engine engine;
    SceneObject* level = nullptr;
    std::vector<Ref<SceneObject>> projectiles;
    int droneCount = 0;

    explicit Arena(bool guards) {
        std::filesystem::create_directories(dir);
        DataFolder::SetPath(dir);
        PlayerPrefs::Open(dir + "/prefs.sqlite");
        PlayerPrefs::SetInt(ConstNames::CURRENT_CHAPTER, 2);  // the cameras watch
        InstallEngineSystems(engine);
        level = engine.CreateObject("Level");
        level->AddComponent<NavMeshStatic>();
        level->AddComponent<NavMeshSettings>()->agentRadius = 0.3f;
        Box("Floor", {0, -0.5f, 0}, {60, 1, 60}, level);
        NavMesh::Get()->Bake();
        SceneObject* p = engine.CreateObject("Player");
        p->tag = ConstNames::PLAYER_TAG;
        p->layer = LayerMask::NameToLayer("PlayerLayer");
        p->node.SetPosition({0, 0.8f, 0});
        p->AddComponent<BoxCollider>()->size = {0.6f, 1.6f, 0.6f};
        p->AddComponent<Rigidbody>()->SetIsKinematic(true);  // the volumes see a moving body
        p->AddComponent<ArenaPlayer>();
        if (guards) {
            for (int i = 0; i < 4; ++i) Drone(i);
            for (int i = 0; i < 3; ++i) Turret(i);
            for (int i = 0; i < 2; ++i) Camera(i);
            const char* kTraps[] = {"InventoryItems/SoundTrap", "InventoryItems/IceTrap",
                                    "InventoryItems/ElectroTrap"};
            for (int i = 0; i < 6; ++i) Trap(kTraps[i % 3], i);
            TopUpProjectiles();
        }
        // Past the 3 s counts: the drones and cameras alarmed, the turrets firing.
        EventTrace::Capture();
        engine.StepFrames(60 * 4);
        for (const std::string& line : EventTrace::Captured()) {
            auto has = [&](const char* part) { return line.find(part) != std::string::npos; };
            alarms += has("\"drone_state\"") && has("\"Alarm\"");
            reds += has("\"camera_lamp\"") && has("\"Red\"");
            shots += has("\"turret_fire\"");
            warnings += has("\"trap_warning\"");
        }
        EventTrace::Close();
    }
    int alarms = 0, reds = 0, shots = 0, warnings = 0;
    ~Arena() { PlayerPrefs::Close(); }

    SceneObject* Box(const char* name, Vector3 at, Vector3 size, SceneObject* parent = nullptr) {
        SceneObject* o = engine.CreateObject(name, parent);
        o->node.SetPosition(at);
        o->AddComponent<BoxCollider>()->size = size;
        return o;
    }
    // Drones 0 and 1 hover beside the player (they see him: the alarm), 2 and 3 patrol far off.
    void Drone(int i) {
        const float x = i < 2 ? (i ? 4.0f : -4.0f) : (i == 2 ? -20.0f : 20.0f);
        SceneObject* route = engine.CreateObject("Route");
        SceneObject* d = engine.CreateDormant("Drone");
        d->tag = "Drone";
        d->node.SetPosition({x, 2.5f, 3});
        auto* agent = d->AddComponent<NavAgent>();
        agent->speed = 2.5f;
        agent->baseOffset = 2.5f;
        agent->autoBraking = false;
        auto* body = d->AddComponent<Rigidbody>();
        body->SetIsKinematic(true);
        body->SetUseGravity(false);
        d->AddComponent<SphereCollider>()->radius = 0.45f;
        d->AddComponent<AudioSource>();
        auto* probe = d->AddComponent<ProbeAI>();
        probe->speed = 2.5f;
        probe->agroDistance = 12;
        for (int k = 0; k < 2; ++k) {
            SceneObject* point = engine.CreateObject("Point", route);
            point->node.SetPosition({x, 2.5f, k ? 10.0f : -10.0f});
            probe->movePoints.push_back(&point->node);
        }
        SceneObject* lamp = engine.CreateObject("Lamp", d);
        probe->podeLight = lamp->AddComponent<Light>();
        probe->body = engine.CreateObject("Body", d);
        engine.Activate(d);
        ++droneCount;
    }
    // Turrets round the player at 6, in reach and with a clear line.
    void Turret(int i) {
        static const Vector3 kAt[] = {{6, 0, 0}, {-6, 0, 0}, {0, 0, 6}};
        SceneObject* t = engine.CreateDormant("Turret");
        t->tag = "Turrel";
        t->layer = LayerMask::NameToLayer("Ignore Raycast");
        t->node.SetPosition(kAt[i]);
        auto* volume = t->AddComponent<SphereCollider>();
        volume->radius = 8;
        volume->isTrigger = true;
        auto* turret = t->AddComponent<Turrel>();
        turret->work = true;
        turret->CryoBulletTemplate = "Bullets/CryoBullet";
        turret->bulletImpulse = 40;
        SceneObject* muzzle = engine.CreateObject("Muzzle", t);
        muzzle->node.SetLocalPosition({0, 0.9f, 0.8f});
        turret->firePoint = &muzzle->node;
        engine.Activate(t);
    }
    // Both cameras' volumes hold the player: red, an alarm noise every frame.
    void Camera(int i) {
        SceneObject* c = engine.CreateDormant("Camera");
        c->layer = LayerMask::NameToLayer("Ignore Raycast");
        c->node.SetPosition({i ? 1.0f : -1.0f, 1.2f, 0});
        auto* volume = c->AddComponent<BoxCollider>();
        volume->size = {8, 2.4f, 6};
        volume->isTrigger = true;
        c->AddComponent<AudioSource>();
        c->AddComponent<SecurityCameraController>();
        engine.CreateObject("SignalLamp", c)->AddComponent<MeshRenderer>();
        engine.Activate(c);
    }
    // Armed by the enemy, with a body of interest standing inside that never sets it off.
    void Trap(const char* templ, int i) {
        const Vector3 at{-15.0f + 6 * i, 0.2f, -15};
        SceneObject* o = InstantiateResource(templ, at, Quaternion::Identity());
        if (!o) {
            Log::Error(std::string("bench_guards: no template ") + templ);
            return;
        }
        if (auto* rb = o->GetComponent<Rigidbody>()) rb->SetIsKinematic(true);
        auto* trap = o->GetComponent<qm::Trap>();
        trap->timeToActivate = 1e9f;
        trap->ArmForEnemy();
        SceneObject* cop = Box("Cop", at + Vector3{1, 0.8f, 0}, {0.6f, 1.6f, 0.6f});
        cop->tag = ConstNames::COP_TAG;
        cop->AddComponent<Rigidbody>()->SetIsKinematic(true);
    }
    // Ten shots high over the arena, crossing it; a spent one is replaced.
    int TopUpProjectiles() {
        int added = 0;
        std::erase_if(projectiles, [](const Ref<SceneObject>& p) { return !p; });
        while (projectiles.size() < 10) {
            const int k = static_cast<int>(projectiles.size());
            SceneObject* shot = InstantiateResource(k % 2 ? "Bullets/LightningBullet" : "Bullets/CryoBullet",
                                                    {-25, 20.0f + k, -5.0f + k}, Quaternion::Identity());
            if (!shot) break;
            if (auto* rb = shot->GetComponent<Rigidbody>()) {
                rb->SetUseGravity(false);
                rb->SetVelocity({20, 0, 0});
            }
            projectiles.emplace_back(shot);
            ++added;
        }
        return added;
    }
};

void GuardsFrame(benchmark::State& state, bool guards) {
    Arena arena(guards);
    if (guards && arena.droneCount != 4) {
        state.SkipWithError("the arena is not built");
        return;
    }
    for (auto _ : state) {
        arena.engine.StepFrames(1);
        if (guards && arena.projectiles.size() == 10 &&
            std::any_of(arena.projectiles.begin(), arena.projectiles.end(),
                        [](const Ref<SceneObject>& p) { return !p; })) {
            state.PauseTiming();
            arena.TopUpProjectiles();
            state.ResumeTiming();
        }
    }
    // What the warm-up saw: each guard at work.
    state.counters["drone_alarms"] = arena.alarms;
    state.counters["camera_reds"] = arena.reds;
    state.counters["turret_shots"] = arena.shots;
    state.counters["trap_warnings"] = arena.warnings;
    state.counters["projectiles"] =
        static_cast<double>(std::count_if(arena.projectiles.begin(), arena.projectiles.end(),
                                          [](const Ref<SceneObject>& p) { return static_cast<bool>(p); }));
}

void BM_ArenaFrameWithGuards(benchmark::State& state) {
    GuardsFrame(state, true);
}
BENCHMARK(BM_ArenaFrameWithGuards)->Unit(benchmark::kMicrosecond)->Repetitions(7)->ReportAggregatesOnly(true);

void BM_ArenaFrameEmpty(benchmark::State& state) {
    GuardsFrame(state, false);
}
BENCHMARK(BM_ArenaFrameEmpty)->Unit(benchmark::kMicrosecond)->Repetitions(7)->ReportAggregatesOnly(true);

}  // namespace
}  // namespace qm

BENCHMARK_MAIN();
