#include <gtest/gtest.h>

#include <functional>

#include "PhysicsFixture.h"

namespace qm {
namespace {

using testing::MakeBody;
using testing::MakeBox;
using testing::MakeFloor;

constexpr float kStep = 0.02f;
constexpr int kSettleSteps = 250;  // five seconds: the drop, the bounce, two seconds still

struct StayCounter : Component {
    QM_COMPONENT(StayCounter)
    int stay = 0;
    void OnTriggerStay(Collider&) override { ++stay; }
};

// A box dropped on the floor, left until it sleeps.
struct RestingBox {
    Engine e;
    SceneObject* floor;
    Rigidbody* box;
    RestingBox() {
        InstallEngineSystems(e);
        floor = MakeFloor(e);
        box = MakeBody(e, "Box", {0, 1, 0}, {0.5f, 0.5f, 0.5f});
        for (int i = 0; i < kSettleSteps; ++i) e.Step(kStep);
    }
};

TEST(PhysicsSleepTest, BoxAtRestSleepsWhereItLies) {
    RestingBox s;
    EXPECT_TRUE(s.box->IsSleeping());
    EXPECT_NEAR(s.box->node().Position().y, 0.25f, 0.02f);
    EXPECT_FLOAT_EQ(s.box->Velocity().Magnitude(), 0);
}

struct Wake {
    const char* name;
    std::function<void(RestingBox&)> act;
    // Where the box must end up to show it moved as an awake body would.
    std::function<bool(const Vector3&)> moved;
};

class PhysicsWakeTest : public ::testing::TestWithParam<Wake> {};

TEST_P(PhysicsWakeTest, SleepingBoxMovesAgain) {
    RestingBox s;
    ASSERT_TRUE(s.box->IsSleeping());
    GetParam().act(s);
    for (int i = 0; i < 25; ++i) s.e.Step(kStep);
    EXPECT_TRUE(GetParam().moved(s.box->node().Position()))
        << s.box->node().Position().x << " " << s.box->node().Position().y;
}

INSTANTIATE_TEST_SUITE_P(
    Ways, PhysicsWakeTest,
    ::testing::Values(
        Wake{"Velocity",
             [](RestingBox& s) {
                 s.box->SetVelocity({2, 0, 0});
             },
             [](const Vector3& p) { return p.x > 0.3f; }},
        Wake{"Impulse",
             [](RestingBox& s) {
                 s.box->AddForce({2, 0, 0}, ForceMode::Impulse);
             },
             [](const Vector3& p) { return p.x > 0.3f; }},
        Wake{"Teleport",
             [](RestingBox& s) {
                 s.box->node().SetPosition({0, 3, 0});
             },
             [](const Vector3& p) { return p.y < 2.0f; }},
        Wake{"FloorGone", [](RestingBox& s) { s.floor->SetActive(false); },
             [](const Vector3& p) { return p.y < -0.5f; }},
        Wake{"KinematicPush",
             [](RestingBox& s) {
                 Rigidbody* pusher = MakeBody(s.e, "Pusher", {-2, 0.25f, 0}, {0.5f, 0.5f, 0.5f}, true);
                 for (int i = 0; i < 40; ++i) {
                     pusher->node().SetPosition({-2 + 0.05f * i, 0.25f, 0});
                     s.e.Step(kStep);
                 }
             },
             [](const Vector3& p) { return p.x > 0.1f; }}),
    [](const auto& info) { return std::string(info.param.name); });

// A trap adds up each body's stay in its volume: a sleeping body keeps getting counted.
TEST(PhysicsSleepTest, TriggerStayGoesOnForASleepingBodyInside) {
    RestingBox s;
    SceneObject* volume = MakeBox(s.e, "Volume", {0, 0.5f, 0}, {2, 1, 2}, true);
    auto* counter = volume->AddComponent<StayCounter>();
    s.e.Step(kStep);
    const int before = counter->stay;
    for (int i = 0; i < 50; ++i) s.e.Step(kStep);
    EXPECT_TRUE(s.box->IsSleeping());
    EXPECT_EQ(counter->stay - before, 50);
}

}  // namespace
}  // namespace qm
