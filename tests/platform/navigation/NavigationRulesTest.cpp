#include <gtest/gtest.h>

#include <limits>

#include "platform/core/Assert.h"
#include "platform/core/Engine.h"
#include "platform/core/EngineSystems.h"
#include "platform/navigation/NavAgent.h"
#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavMeshObstacle.h"
#include "platform/navigation/NavMeshStatic.h"
#include "platform/navigation/OffMeshLink.h"
#include "platform/physics/BoxCollider.h"
#include "platform/storage/DataFolder.h"
#include "support/TempDir.h"

namespace qm {
namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// Code that hands Detour a point that is no number (it would turn it into tile numbers, which
// is undefined) or a component on no object: checked builds stop and say what to do
// instead; release builds refuse it and agents go on walking.
struct BrokenRule {
    const char* name;
    void (*run)(Engine&, NavAgent& agent);
    const char* stops;
};

const BrokenRule kBrokenRules[] = {
    {"destination of no place",
     [](Engine&, NavAgent& a) {
         a.SetDestination({kNaN, 0, 0});
     },
     "an agent's destination is finite"},
    {"warp to no place",
     [](Engine&, NavAgent& a) {
         a.Warp({0, kNaN, 0});
     },
     "an agent warps to a finite point"},
    {"path from no place",
     [](Engine&, NavAgent&) {
         NavMeshPath path;
         NavMesh::CalculatePath({kNaN, 0, 0}, {5, 0, 5}, NavMesh::AllAreas, path);
     },
     "a path goes between finite points"},
    {"sample without a limit",
     [](Engine&, NavAgent&) {
         NavMeshHit hit;
         NavMesh::SamplePosition({0, 0, 0}, hit, std::numeric_limits<float>::infinity(), NavMesh::AllAreas);
     },
     "SamplePosition searches a finite distance"},
    {"obstacle of no size",
     [](Engine& e, NavAgent&) {
         e.CreateObject("Crate")->AddComponent<NavMeshObstacle>()->size = {kNaN, 1, 1};
     },
     "an obstacle's centre is finite and its size finite"},
    {"link on no object",
     [](Engine&, NavAgent&) {
         OffMeshLink loose;
         NavMesh::Get()->AddLink(loose);
     },
     "a link joins the mesh from its OnEnable"},
};

// A 20 m yard and an agent in its corner; the rule is broken once the mesh is baked, and a
// frame runs after it.
void RunBroken(Engine& e, const BrokenRule& rule, NavAgent*& agent) {
    InstallEngineSystems(e);
    SceneObject* yard = e.CreateObject("Yard");
    yard->AddComponent<NavMeshStatic>();
    yard->node.SetPosition({0, -0.5f, 0});
    yard->AddComponent<BoxCollider>()->size = {20, 1, 20};
    agent = e.CreateObject("Walker")->AddComponent<NavAgent>();
    agent->node().SetPosition({-8, 0, -8});
    NavMesh::Get()->Bake();
    e.Step();
    rule.run(e, *agent);
    e.Step();
}

class NavigationRulesTest : public ::testing::Test {
protected:
    void SetUp() override { DataFolder::SetPath(dir_.Path()); }
    test::TempDir dir_;
};

#if QM_ASSERTS_ON
TEST_F(NavigationRulesTest, BrokenRuleStopsWithWhatToDoInstead) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    for (const BrokenRule& r : kBrokenRules)
        EXPECT_DEATH(
            {
                Engine e;
                NavAgent* agent = nullptr;
                RunBroken(e, r, agent);
            },
            r.stops)
            << r.name;
}
#else
TEST_F(NavigationRulesTest, ReleaseBuildRefusesABrokenRuleAndAgentsGoOn) {
    for (const BrokenRule& r : kBrokenRules) {
        Engine e;
        NavAgent* agent = nullptr;
        RunBroken(e, r, agent);
        NavMeshPath path;
        EXPECT_FALSE(NavMesh::CalculatePath({kNaN, 0, 0}, {5, 0, 5}, NavMesh::AllAreas, path)) << r.name;
        EXPECT_EQ(path.status, NavMeshPathStatus::PathInvalid) << r.name;
        ASSERT_TRUE(agent->SetDestination({5, 0, 5})) << r.name;
        e.StepFrames(600);
        EXPECT_LT(Vector3::Distance(agent->node().Position(), {5, 0, 5}), 0.3f) << r.name;
    }
}
#endif

}  // namespace
}  // namespace qm
