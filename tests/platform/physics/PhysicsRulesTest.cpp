#include <gtest/gtest.h>

#include <limits>

#include "PhysicsFixture.h"
#include "platform/core/Assert.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"

namespace qm {
namespace {

using testing::MakeBody;
using testing::MakeBox;
using testing::MakeFloor;

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// Code that breaks a rule the physics world relies on to keep its memory and its tree of
// bounds sound: checked builds stop and say what to do instead; release builds refuse it
// and the world goes on.
struct BrokenRule {
    const char* name;
    void (*run)(Engine&, Rigidbody& crate);
    const char* stops;
};

const BrokenRule kBrokenRules[] = {
    {"body added twice", [](Engine&, Rigidbody& crate) { PhysicsWorld::Get()->AddBody(crate); },
     "a body joins the world once"},
    {"collider added twice",
     [](Engine& e, Rigidbody&) {
         PhysicsWorld::Get()->AddCollider(
             *MakeBox(e, "Wall", {5, 1, 0}, {1, 2, 1})->GetComponent<Collider>());
     },
     "a collider joins the world once"},
    {"body on no object",
     [](Engine&, Rigidbody&) {
         Rigidbody loose;
         PhysicsWorld::Get()->AddBody(loose);
     },
     "add it to an object first"},
    {"collider of no size",
     [](Engine&, Rigidbody& crate) {
         auto* box = crate.gameObject()->GetComponent<BoxCollider>();
         box->size = {kNaN, 1, 1};
         box->Refresh();
     },
     "a collider's size, radius and height are finite and 0 or more"},
    {"negative radius",
     [](Engine& e, Rigidbody&) {
         auto* ball = e.CreateObject("Ball")->AddComponent<SphereCollider>();
         ball->radius = -1;
         ball->Refresh();
     },
     "a collider's size, radius and height are finite and 0 or more"},
    {"ray from nowhere",
     [](Engine&, Rigidbody&) {
         Physics::Raycast({kNaN, 1, 0}, Vector3::Down(), 10);
     },
     "a query's origin and direction are finite"},
    {"sphere cast of no radius",
     [](Engine&, Rigidbody&) {
         RaycastHit hit;
         Physics::SphereCast({0, 5, 0}, kNaN, Vector3::Down(), hit, 10);
     },
     "a query's radius is finite and 0 or more"},
    {"force of no size",
     [](Engine&, Rigidbody& crate) {
         crate.AddForce({0, kNaN, 0});
     },
     "a force is finite"},
    {"character moved by no amount",
     [](Engine& e, Rigidbody&) {
         auto* cc = e.CreateObject("Walker")->AddComponent<CharacterController>();
         cc->node().SetPosition({-5, 1.1f, 0});
         cc->Move({kNaN, 0, 0});
     },
     "a character's motion is finite"},
};

// A floor and a crate resting on it; the rule is broken after one step.
void RunBroken(Engine& e, const BrokenRule& rule) {
    InstallEngineSystems(e);
    MakeFloor(e);
    Rigidbody* crate = MakeBody(e, "Crate", {0, 0.5f, 0}, {1, 1, 1});
    e.Step(0.02f);
    rule.run(e, *crate);
}

#if QM_ASSERTS_ON
TEST(PhysicsRulesDeathTest, BrokenRuleStopsWithWhatToDoInstead) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    for (const BrokenRule& r : kBrokenRules)
        EXPECT_DEATH(
            {
                Engine e;
                RunBroken(e, r);
            },
            r.stops)
            << r.name;
}
#else
TEST(PhysicsRulesTest, ReleaseBuildRefusesABrokenRuleAndTheWorldGoesOn) {
    for (const BrokenRule& r : kBrokenRules) {
        Engine e;
        RunBroken(e, r);
        e.StepFrames(30, 0.02f);
        RaycastHit hit;
        EXPECT_TRUE(Physics::Raycast({0, 5, 0}, Vector3::Down(), hit, 10)) << r.name;
        EXPECT_TRUE(hit.point.IsFinite()) << r.name;
        EXPECT_TRUE(Physics::Raycast({3, 5, 0}, Vector3::Down(), 10)) << r.name << ": the floor";
        const Vector3 crate = e.Find("Crate")->node.Position();
        EXPECT_TRUE(crate.IsFinite()) << r.name;
        EXPECT_FALSE(Physics::Raycast({kNaN, 1, 0}, Vector3::Down(), 10)) << r.name;
    }
}
#endif

}  // namespace
}  // namespace qm
