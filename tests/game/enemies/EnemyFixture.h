#pragma once
// A small walled floor on a baked navigation mesh, a neighbour with his agent and animation
// parameters, a stand-in player with a collider the sight ray can hit, and the quest chain
// started at a chosen quest.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/enemies/EnemyController.h"
#include "game/enemies/NeighbourStates.h"
#include "game/enemies/OnYardDetection.h"
#include "game/foundation/ConstNames.h"
#include "game/foundation/PlayerBody.h"
#include "game/foundation/PlayerData.h"
#include "game/quests/QuestController.h"
#include "platform/animation/Animator.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/EngineSystems.h"
#include "platform/core/EventTrace.h"
#include "platform/core/LevelContext.h"
#include "platform/core/Node.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/navigation/NavAgent.h"
#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavMeshSettings.h"
#include "platform/navigation/NavMeshStatic.h"
#include "platform/physics/BoxCollider.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/PlayerPrefs.h"
#include "support/TempDir.h"

namespace qm::test {

// The player as the enemies see him: a body with a collider tagged "Player".
class StandInPlayer : public Component, public PlayerBody {
    QM_COMPONENT(StandInPlayer)
public:
    bool chapterComplete = false, dangerousZone = false, controlEnabled = true, capsuleEnabled = true;
    Vector3 look{0, 0, 1};
    bool frozen = false;
    int noiseLevel = 0;

    void Awake() override { Context().Provide<PlayerBody>(*this); }
    void OnDestroy() override { Context().Withdraw<PlayerBody>(*this); }
    void Update() override { PlayerData::_playerPosition = node().Position(); }

    Node* BodyNode() const override { return &node(); }
    bool ChapterComplete() const override { return chapterComplete; }
    bool InDangerousZone() const override { return dangerousZone; }
    void DisableControl() override { controlEnabled = false; }
    void DisableCollisionCapsule() override {
        capsuleEnabled = false;
        if (auto* box = gameObject()->GetComponent<BoxCollider>()) box->SetEnabled(false);
    }
    void LookAlong(Vector3 d) override { look = d; }
    Vector3 LookDirection() const override { return look; }
    bool Frozen() const override { return frozen; }
    void SetNoiseLevel(int level) override { noiseLevel = level; }
};

struct EnemyFixture : ::testing::Test {
    TempDir dir;
    Engine engine;
    SceneObject* level = nullptr;
    EnemyController* neighbour = nullptr;
    NavAgent* agent = nullptr;
    Animator* animator = nullptr;
    StandInPlayer* player = nullptr;
    QuestController* quests = nullptr;

    void SetUp() override {
        ASSERT_TRUE(PlayerPrefs::Open(dir.File("prefs.sqlite")));
        DataFolder::SetPath(dir.Path());
        PlayerPrefs::SetInt(ConstNames::CURRENT_CHAPTER, 2);  // chapter 1 would start him in NoneState
        InstallEngineSystems(engine);
        level = engine.CreateObject("Level");
        level->AddComponent<NavMeshStatic>();
        auto* settings = level->AddComponent<NavMeshSettings>();
        settings->agentRadius = 0.3f;
        settings->agentHeight = 1.8f;
        settings->cellSize = 0.15f;
        OnYardDetection::onYard = true;
    }
    void TearDown() override {
        EventTrace::Close();
        OnYardDetection::onYard = false;
        PlayerPrefs::Close();
    }

    SceneObject* Box(const char* name, Vector3 center, Vector3 size, SceneObject* parent = nullptr) {
        SceneObject* o = engine.CreateObject(name, parent ? parent : level);
        o->node.SetPosition(center);
        o->AddComponent<BoxCollider>()->size = size;
        return o;
    }
    void Floor(Vector3 center, Vector3 size) {
        Box("Floor", center - Vector3{0, 0.5f, 0}, {size.x, 1, size.z});
    }

    // The neighbour at `at`, facing +z; the quest chain at `quest` (none when negative).
    void Spawn(Vector3 neighbourAt, Vector3 playerAt, int quest = 3) {
        ASSERT_TRUE(NavMesh::Get()->Bake());
        SceneObject* q = engine.CreateObject("Quests");
        quests = q->AddComponent<QuestController>();
        SceneObject* n = engine.CreateObject("Neighbour");
        n->tag = ConstNames::ENEMY_TAG;
        n->node.SetPosition(neighbourAt);
        agent = n->AddComponent<NavAgent>();
        agent->speed = 0;
        agent->acceleration = 40;
        agent->angularSpeed = 720;
        animator = n->AddComponent<Animator>();
        neighbour = n->AddComponent<EnemyController>();
        SceneObject* p = engine.CreateObject("Player");
        p->tag = ConstNames::PLAYER_TAG;
        p->node.SetPosition(playerAt);
        p->AddComponent<BoxCollider>()->size = {0.6f, 1.6f, 0.6f};
        player = p->AddComponent<StandInPlayer>();
        engine.StepFrames(1);
        if (quest >= 0) quests->StartQuest(quests->QuestByNumber(quest), true);
    }
    // Frames of 1/60 s for `seconds`.
    void Run(float seconds) { engine.StepFrames(static_cast<int>(seconds * 60 + 0.5f)); }
    template <class Pred>
    bool RunUntil(Pred done, float maxSeconds) {
        for (int i = 0; i < static_cast<int>(maxSeconds * 60); ++i) {
            if (done()) return true;
            engine.StepFrames(1);
        }
        return done();
    }
    EnemyState State() const { return neighbour->_state; }
    void Put(Vector3 p) { player->node().SetPosition(p); }
    // The stand-in player alone at `at`, with the collider the guards' volumes and rays meet.
    void AddPlayer(Vector3 at) {
        SceneObject* p = engine.CreateObject("Player");
        p->tag = ConstNames::PLAYER_TAG;
        p->node.SetPosition(at);
        p->AddComponent<BoxCollider>()->size = {0.6f, 1.6f, 0.6f};
        player = p->AddComponent<StandInPlayer>();
    }
    Collider& PlayerCollider() const { return *player->gameObject()->GetComponent<BoxCollider>(); }
    // Trace lines holding every one of `parts`.
    static int Count(std::initializer_list<const char*> parts) {
        int n = 0;
        for (const std::string& line : EventTrace::Captured()) {
            bool all = true;
            for (const char* part : parts) all = all && line.find(part) != std::string::npos;
            n += all;
        }
        return n;
    }
};

}  // namespace qm::test
