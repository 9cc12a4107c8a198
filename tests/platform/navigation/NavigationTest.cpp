#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/EngineSystems.h"
#include "platform/core/Log.h"
#include "platform/io/SceneManager.h"
#include "platform/navigation/NavAgent.h"
#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavMeshObstacle.h"
#include "platform/navigation/NavMeshSettings.h"
#include "platform/navigation/NavMeshStatic.h"
#include "platform/navigation/OffMeshLink.h"
#include "platform/physics/BoxCollider.h"
#include "platform/storage/DataFolder.h"
#include "support/TempDir.h"

namespace qm {
namespace {

// Hides its object as it wakes: the walls a scene's wake takes away.
class HideOnAwake : public Component {
    QM_COMPONENT(HideOnAwake)
public:
    void Awake() override { gameObject()->SetActive(false); }
};

// A yard floor (x, z in -15..15), a wall across it at z = 0 from x = -10 to 10, a
// separate platform at x 40..46, and a platform across a gap at x 18..28.
class NavigationTest : public ::testing::Test {
protected:
    void SetUp() override {
        DataFolder::SetPath(dir_.Path());
        InstallEngineSystems(engine);
    }

    SceneObject* Box(const char* name, Vector3 center, Vector3 size, SceneObject* parent) {
        SceneObject* o = engine.CreateObject(name, parent);
        o->node.SetPosition(center);
        auto* b = o->AddComponent<BoxCollider>();
        b->size = size;
        return o;
    }
    void BuildLevel() {
        level = engine.CreateObject("Level");
        level->AddComponent<NavMeshStatic>();
        auto* s = level->AddComponent<NavMeshSettings>();
        s->agentRadius = 0.3f;
        s->agentHeight = 1.8f;
        s->cellSize = 0.15f;
        Box("Yard", {0, -0.5f, 0}, {30, 1, 30}, level);
        Box("Wall", {0, 1, 0}, {20, 2, 0.4f}, level);
        Box("Island", {43, -0.5f, 0}, {6, 1, 6}, level);
        Box("Platform", {23, -0.5f, 0}, {10, 1, 6}, level);
    }
    NavAgent* Agent(Vector3 at) {
        SceneObject* o = engine.CreateObject("Neighbour");
        o->node.SetPosition(at);
        auto* a = o->AddComponent<NavAgent>();
        a->speed = 4;
        a->acceleration = 8;
        return a;
    }
    OffMeshLink* Link(Vector3 a, Vector3 b) {
        SceneObject* o = engine.CreateObject("Link");
        SceneObject* s = engine.CreateObject("Start", o);
        SceneObject* e = engine.CreateObject("End", o);
        s->node.SetPosition(a);
        e->node.SetPosition(b);
        auto* l = o->AddComponent<OffMeshLink>();
        l->startTransform = &s->node;
        l->endTransform = &e->node;
        return l;
    }

    test::TempDir dir_;
    Engine engine;
    SceneObject* level = nullptr;
};

TEST_F(NavigationTest, PathAroundAWallIsMeasuredAroundIt) {
    BuildLevel();
    ASSERT_TRUE(NavMesh::Get()->Bake());
    NavMeshPath path;
    ASSERT_TRUE(NavMesh::CalculatePath({0, 0, -5}, {0, 0, 5}, NavMesh::AllAreas, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
    ASSERT_GE(path.corners.size(), 3u);
    // Straight through it would be 10; round either end of the wall about 22.
    EXPECT_GT(path.Length(), 21.0f);
    EXPECT_LT(path.Length(), 24.0f);
    EXPECT_NEAR(path.corners.back().z, 5, 0.2f);

    // Open ground: a straight line.
    ASSERT_TRUE(NavMesh::CalculatePath({-12, 0, -5}, {-12, 0, 5}, NavMesh::AllAreas, path));
    EXPECT_EQ(path.corners.size(), 2u);
    EXPECT_NEAR(path.Length(), 10, 0.2f);
}

TEST_F(NavigationTest, StatusTellsCompletePartialAndInvalid) {
    BuildLevel();
    ASSERT_TRUE(NavMesh::Get()->Bake());
    struct Case {
        Vector3 from, to;
        NavMeshPathStatus status;
    } cases[] = {
        {{-5, 0, -5}, {5, 0, -8}, NavMeshPathStatus::PathComplete},
        {{-5, 0, -5}, {25, 0, 0}, NavMeshPathStatus::PathPartial},   // the platform is cut off
        {{-5, 0, -5}, {23, 0, 0}, NavMeshPathStatus::PathPartial},   // across the gap, no link
        {{-5, 30, -5}, {5, 0, -8}, NavMeshPathStatus::PathInvalid},  // far above the mesh
    };
    for (const Case& c : cases) {
        NavMeshPath path;
        NavMesh::CalculatePath(c.from, c.to, NavMesh::AllAreas, path);
        EXPECT_EQ(path.status, c.status) << c.to.x;
        if (c.status == NavMeshPathStatus::PathPartial) {
            EXPECT_LT(path.corners.back().x, 15.5f);
        }
    }
    NavMeshHit hit;
    EXPECT_TRUE(NavMesh::SamplePosition({3, 1, 3}, hit, 2, NavMesh::AllAreas));
    EXPECT_NEAR(hit.position.y, 0, 0.2f);
    EXPECT_FALSE(NavMesh::SamplePosition({3, 5, 3}, hit, 2, NavMesh::AllAreas));
    EXPECT_FALSE(NavMesh::SamplePosition({0, 0, 0}, hit, 0.1f, NavMesh::AllAreas));  // inside the wall
}

TEST_F(NavigationTest, AgentArrivesAndItsVelocityFallsToZero) {
    BuildLevel();
    ASSERT_TRUE(NavMesh::Get()->Bake());
    NavAgent* a = Agent({-12, 0, -10});
    ASSERT_TRUE(a->SetDestination({-12, 0, -2}));
    EXPECT_EQ(a->PathStatus(), NavMeshPathStatus::PathComplete);
    float top = 0;
    int frames = 0;
    while (frames < 600) {
        engine.Step();
        ++frames;
        top = std::max(top, a->Velocity().Magnitude());
        if (frames > 5 && a->Velocity().Magnitude() <= 0.01f) break;
    }
    EXPECT_NEAR(top, 4, 0.1f);  // reached its speed
    EXPECT_NEAR(a->node().Position().x, -12, 0.02f);
    EXPECT_NEAR(a->node().Position().z, -2, 0.02f);
    EXPECT_NEAR(a->node().Position().y, 0, 0.15f);
    EXPECT_EQ(a->Velocity().Magnitude(), 0);
    EXPECT_NEAR(a->RemainingDistance(), 0, 0.01f);
    // 8 units at 4 u/s with 8 u/s^2 to speed up and brake: about 2.5 s.
    EXPECT_NEAR(frames / 60.0f, 2.5f, 0.3f);
    engine.StepFrames(10);
    EXPECT_EQ(a->Velocity().Magnitude(), 0);
    // Stopped and a speed of zero both hold it.
    a->SetDestination({-12, 0, -8});
    a->isStopped = true;
    engine.StepFrames(30);
    EXPECT_NEAR(a->node().Position().z, -2, 0.01f) << a->Velocity().z;
    a->isStopped = false;
    engine.StepFrames(120);
    EXPECT_NEAR(a->node().Position().z, -8, 0.02f);
}

TEST_F(NavigationTest, DisabledMovedAndEnabledAgentGoesOnFromThere) {
    BuildLevel();
    ASSERT_TRUE(NavMesh::Get()->Bake());
    NavAgent* a = Agent({-12, 0, -10});
    a->SetDestination({-12, 0, 10});
    engine.StepFrames(20);
    a->SetEnabled(false);
    a->node().SetPosition({5, 0, 10});
    a->SetEnabled(true);
    engine.Step();
    EXPECT_NEAR(a->node().Position().x, 5, 0.3f);
    a->SetDestination({8, 0, 10});
    engine.StepFrames(120);
    EXPECT_NEAR(a->node().Position().x, 8, 0.05f);
    EXPECT_TRUE(a->Warp({-3, 0, -3}));
    EXPECT_NEAR(a->node().Position().x, -3, 0.05f);
}

TEST_F(NavigationTest, LinkIsUsedOnlyWhileEnabledAndActivated) {
    BuildLevel();
    OffMeshLink* link = Link({14.5f, 0, 0}, {18.5f, 0, 0});
    ASSERT_TRUE(NavMesh::Get()->Bake());
    struct Case {
        bool enabled, activated;
        NavMeshPathStatus status;
    } cases[] = {{true, true, NavMeshPathStatus::PathComplete},
                 {true, false, NavMeshPathStatus::PathPartial},
                 {false, true, NavMeshPathStatus::PathPartial},
                 {false, false, NavMeshPathStatus::PathPartial}};
    for (const Case& c : cases) {
        link->SetEnabled(c.enabled);
        link->SetActivated(c.activated);
        NavMeshPath path;
        NavMesh::CalculatePath({10, 0, 0}, {25, 0, 0}, NavMesh::AllAreas, path);
        EXPECT_EQ(path.status, c.status) << c.enabled << c.activated;
        // Asked for the walkable surface alone, an open link is no way across either.
        NavMeshPath walked;
        NavMesh::CalculatePath({10, 0, 0}, {25, 0, 0}, NavMesh::WalkableArea, walked);
        EXPECT_EQ(walked.status, NavMeshPathStatus::PathPartial) << c.enabled << c.activated;
    }

    // Deactivated: the agent stops at the gap and never crosses.
    link->SetEnabled(true);
    link->SetActivated(false);
    NavAgent* a = Agent({10, 0, 0});
    a->SetDestination({25, 0, 0});
    engine.StepFrames(180);
    EXPECT_FALSE(a->IsOnOffMeshLink());
    EXPECT_LT(a->node().Position().x, 15.5f);
    EXPECT_EQ(a->PathStatus(), NavMeshPathStatus::PathPartial);

    // Activated: it walks to the link, stands on it and waits there.
    link->SetActivated(true);
    a->SetDestination({25, 0, 0});
    ASSERT_TRUE(engine.StepUntil([&] { return a->IsOnOffMeshLink(); }, 300));
    EXPECT_TRUE(link->Occupied());
    const OffMeshLinkData& d = a->CurrentOffMeshLinkData();
    EXPECT_EQ(d.offMeshLink, link);
    EXPECT_NEAR(d.endPos.x, 18.5f, 0.3f);
    Vector3 waiting = a->node().Position();
    engine.StepFrames(30);
    EXPECT_EQ(a->node().Position(), waiting);
    EXPECT_EQ(a->Velocity().Magnitude(), 0);
    a->CompleteOffMeshLink();
    EXPECT_FALSE(a->IsOnOffMeshLink());
    EXPECT_FALSE(link->Occupied());
    ASSERT_TRUE(engine.StepUntil([&] { return std::abs(a->node().Position().x - 25) < 0.05f; }, 300))
        << a->node().Position().x << " " << a->node().Position().y << " status " << int(a->PathStatus())
        << " on link " << a->IsOnOffMeshLink();
}

TEST_F(NavigationTest, AnAgentToldItsWayEveryFrameStillTakesTheLink) {
    // A chaser sets his destination each frame; the replan made on the link's start must
    // not skip the link as a corner already reached.
    BuildLevel();
    Link({14.5f, 0, 0}, {18.5f, 0, 0});
    ASSERT_TRUE(NavMesh::Get()->Bake());
    NavAgent* a = Agent({10, 0, 0});
    ASSERT_TRUE(engine.StepUntil(
        [&] {
            a->SetDestination({25, 0, 0});
            return a->IsOnOffMeshLink();
        },
        300));
    EXPECT_NEAR(a->node().Position().x, 14.5f, 0.05f);
}

TEST_F(NavigationTest, BoltedDoorCarvesTheMeshAndUnboltingReopensIt) {
    BuildLevel();
    // A doorway in a second wall at x = -13..-11: the only way round the first wall's west end.
    Box("WallWest", {-13.5f, 1, 0}, {3, 2, 0.4f}, level);
    ASSERT_TRUE(NavMesh::Get()->Bake());
    NavMeshPath open;
    ASSERT_TRUE(NavMesh::CalculatePath({-12, 0, -3}, {-12, 0, 3}, NavMesh::AllAreas, open));
    EXPECT_LT(open.Length(), 7);

    SceneObject* door = engine.CreateObject("Door");
    door->node.SetPosition({-11, 1, 0});
    SceneObject* panel = engine.CreateObject("Panel", door);
    auto* obstacle = panel->AddComponent<NavMeshObstacle>();
    obstacle->size = {2.2f, 2, 0.6f};
    engine.Step();
    NavMeshPath shut;
    NavMesh::CalculatePath({-12, 0, -3}, {-12, 0, 3}, NavMesh::AllAreas, shut);
    EXPECT_EQ(shut.status, NavMeshPathStatus::PathComplete);
    // Through the doorway it was 6; now it must go round the east end of the wall.
    EXPECT_GT(shut.Length(), 20);
    for (size_t i = 1; i + 1 < shut.corners.size(); ++i) EXPECT_GT(shut.corners[i].x, -10.5f);

    obstacle->SetEnabled(false);
    engine.Step();
    NavMeshPath again;
    NavMesh::CalculatePath({-12, 0, -3}, {-12, 0, 3}, NavMesh::AllAreas, again);
    EXPECT_LT(again.Length(), 7);
}

TEST_F(NavigationTest, BakeIsCachedAndADamagedOrStaleCacheIsRebuilt) {
    BuildLevel();
    NavMesh* nav = NavMesh::Get();
    ASSERT_TRUE(nav->Bake());
    EXPECT_FALSE(nav->LoadedFromCache());
    std::string cache = nav->CachePath();
    ASSERT_TRUE(DataFolder::Exists(cache));
    ASSERT_TRUE(nav->Bake());
    EXPECT_TRUE(nav->LoadedFromCache());
    NavMeshPath path;
    ASSERT_TRUE(NavMesh::CalculatePath({0, 0, -5}, {0, 0, 5}, NavMesh::AllAreas, path));
    EXPECT_GT(path.Length(), 21.0f);

    // Damaged in several ways: each is reported, moved aside and rebuilt.
    std::string good = *DataFolder::Read(cache);
    std::string flipped = good;
    flipped[good.size() / 2] ^= 0x5a;
    flipped.replace(40, 8, "garbage!");
    for (const std::string& bad :
         {std::string("short"), good.substr(0, good.size() / 2), good + "x", flipped}) {
        ASSERT_TRUE(DataFolder::WriteAtomic(cache, bad));
        Log::ClearRecent();
        ASSERT_TRUE(nav->Bake());
        EXPECT_TRUE(nav->CalculatePath({0, 0, -5}, {0, 0, 5}, NavMesh::AllAreas, path));
        if (!nav->LoadedFromCache()) {
            EXPECT_TRUE(Log::RecentContains("rebuilding"));
        }
        EXPECT_GT(path.Length(), 21.0f);
    }
    // Moved geometry: another key, never the old bake.
    engine.Find("Wall")->node.SetPosition({0, 1, 4});
    ASSERT_TRUE(nav->Bake());
    EXPECT_FALSE(nav->LoadedFromCache());
    EXPECT_NE(nav->CachePath(), cache);
}

// The yard with its wall and the platform as a scene file, a link across the gap to it;
// `wallComponent` goes on the wall.
std::string YardScene(const std::string& wallComponent) {
    return R"({"name": "Yard", "objects": [
  {"name": "Level", "components": [{"type": "NavMeshStatic"},
     {"type": "NavMeshSettings", "agentRadius": 0.3, "agentHeight": 1.8, "cellSize": 0.15}],
   "children": [
     {"name": "Yard", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "size": [30, 1, 30]}]},
     {"name": "Wall", "position": [0, 1, 0], "components": [{"type": "BoxCollider", "size": [20, 2, 0.4]})" +
           wallComponent + R"(]},
     {"name": "Platform", "position": [23, -0.5, 0], "components": [{"type": "BoxCollider", "size": [10, 1, 6]}]}]},
  {"name": "Link", "components": [{"type": "OffMeshLink", "startTransform": "/Link/Start", "endTransform": "/Link/End"}],
   "children": [{"name": "Start", "position": [14.5, 0, 0]}, {"name": "End", "position": [18.5, 0, 0]}]}]})";
}

// A background load bakes while the scene is dormant, and the scene's wake takes that bake
// only while the geometry it was made from still stands; either way the mesh is the one a
// load at once bakes.
TEST_F(NavigationTest, BackgroundLoadBakesBeforeTheWakeWhenNothingChangesAtIt) {
    struct Case {
        const char* wall;
        bool taken;
    };
    for (const Case& c : {Case{"", true}, Case{R"(, {"type": "HideOnAwake"})", false}}) {
        SCOPED_TRACE(c.wall);
        const std::string file = dir_.Path() + "/Yard.json";
        std::ofstream(file) << YardScene(c.wall);
        ASSERT_TRUE(SceneManager::LoadSceneNow(engine, file));
        NavMeshPath direct, platform;
        ASSERT_TRUE(NavMesh::CalculatePath({0, 0, -5}, {0, 0, 5}, NavMesh::AllAreas, direct));
        ASSERT_TRUE(NavMesh::CalculatePath({0, 0, -5}, {25, 0, 0}, NavMesh::AllAreas, platform));
        EXPECT_FALSE(NavMesh::Get()->TookPreparedBake());

        auto op = SceneManager::LoadSceneAsync(file);
        op->allowSceneActivation = false;
        for (int i = 0; i < 6; ++i) engine.Step();
        ASSERT_FLOAT_EQ(op->progress, 0.9f);
        op->allowSceneActivation = true;
        engine.Step();
        ASSERT_TRUE(op->isDone && !op->failed) << op->error;
        NavMesh* nav = NavMesh::Get();
        EXPECT_EQ(nav->TookPreparedBake(), c.taken);
        NavMeshPath direct2, platform2;
        ASSERT_TRUE(NavMesh::CalculatePath({0, 0, -5}, {0, 0, 5}, NavMesh::AllAreas, direct2));
        ASSERT_TRUE(NavMesh::CalculatePath({0, 0, -5}, {25, 0, 0}, NavMesh::AllAreas, platform2));
        EXPECT_EQ(platform2.status, NavMeshPathStatus::PathComplete);
        EXPECT_FLOAT_EQ(direct2.Length(), direct.Length());
        EXPECT_FLOAT_EQ(platform2.Length(), platform.Length());
        EXPECT_EQ(direct.Length() > 21.0f, c.taken);  // round the wall while it stands
    }
}

}  // namespace

REGISTER_COMPONENT(HideOnAwake);

}  // namespace qm
