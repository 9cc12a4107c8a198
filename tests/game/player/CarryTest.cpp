#include "PlayerFixture.h"
#include "game/foundation/ConstNames.h"
#include "game/player/IKLocalController.h"
#include "game/world/MapObj.h"
#include "platform/core/EventTrace.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "support/TraceCount.h"

using namespace qm;
using qm::test::PlayerFixture;

namespace {

struct CarryTest : PlayerFixture {
    void SetUp() override {
        PlayerFixture::SetUp();
        EventTrace::Capture();
    }
    void TearDown() override {
        EventTrace::Close();
        PlayerFixture::TearDown();
    }
    // A loose box of edge `size` lying at `at`, with its grip points.
    SceneObject* Box(const char* name, Vector3 at, float size = 0.4f) {
        SceneObject* b = engine.CreateDormant(name);
        b->tag = ConstNames::MAP_OBJECT_TAG;
        b->node.SetPosition(at);
        b->node.SetLocalScale({size, size, size});
        b->AddComponent<BoxCollider>();
        b->AddComponent<Rigidbody>()->SetMass(2);
        b->AddComponent<MeshRenderer>();
        b->AddComponent<MapObj>();
        engine.CreateDormant("RightHand", b)->node.SetLocalPosition({0.5f, 0, 0});
        engine.CreateDormant("LeftHand", b)->node.SetLocalPosition({-0.5f, 0, 0});
        engine.Activate(b);
        return b;
    }
    void LookAtAndTake(SceneObject* o) {
        PlayerRaycaster::_findedItem = o;
        pc->Carry().TakeInHand();
    }
};

struct ThrowCase {
    const char* name;
    int heldFrames;
    float impulse;
};

class ThrowPressTest : public CarryTest, public ::testing::WithParamInterface<ThrowCase> {};

TEST_P(ThrowPressTest, APressLongerThanHalfASecondThrowsAtFullPower) {
    const ThrowCase c = GetParam();
    SceneObject* box = Box("Box", {0, 0.2f, 1});
    LookAtAndTake(box);
    ASSERT_EQ(PlayerController::_objInHands.Get(), box);
    pc->Carry().StartPress();
    engine.StepFrames(c.heldFrames);
    pc->Carry().EndPress();
    EXPECT_EQ(pc->throwForce, c.impulse);
    EXPECT_EQ(test::CountTraced("thrown", "\"impulse\":" + std::to_string(static_cast<int>(c.impulse))), 1u);
    EXPECT_EQ(PlayerController::_objInHands.Get(), nullptr);
    EXPECT_FALSE(box->GetComponent<Rigidbody>()->IsKinematic());
    EXPECT_EQ(fps->MaximumX, PlayerCarry::kPitchAfterThrow);
    // The impulse over the box's mass is its speed just after the throw.
    engine.Step();
    EXPECT_NEAR(box->GetComponent<Rigidbody>()->Velocity().Magnitude(), c.impulse / 2,
                0.1f + c.impulse * 0.03f);
}

INSTANTIATE_TEST_SUITE_P(Presses, ThrowPressTest,
                         ::testing::Values(ThrowCase{"Tap", 18, 1}, ThrowCase{"ExactlyHalfASecond", 30, 1},
                                           ThrowCase{"Held", 36, 10}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CarryTest, ASecondBoxIsNotTakenWhileOneIsHeld) {
    SceneObject* first = Box("First", {0, 0.2f, 1});
    SceneObject* second = Box("Second", {1, 0.2f, 1});
    int takeOnHands = 0, take = 0;
    Subscription a = PlayerController::TakeOnHands.Subscribe([&] { ++takeOnHands; });
    Subscription b = PlayerController::Take.Subscribe([&] { ++take; });
    LookAtAndTake(first);
    LookAtAndTake(second);
    EXPECT_EQ(PlayerController::_objInHands.Get(), first);
    EXPECT_EQ(second->node.Parent(), nullptr);
    EXPECT_EQ(takeOnHands, 2);
    EXPECT_EQ(take, 2);
}

TEST_F(CarryTest, ABigBoxLimitsHowFarUpHeLooks) {
    LookAtAndTake(Box("Crate", {0, 0.7f, 1}, 1.2f));
    EXPECT_EQ(fps->MaximumX, PlayerCarry::kPitchLargeObject);
    pc->ThrowMapObj(false);
    LookAtAndTake(Box("Bottle", {1, 0.2f, 1}, 0.3f));
    EXPECT_EQ(fps->MaximumX, PlayerCarry::kPitchSmallObject);
}

TEST_F(CarryTest, BothHandsGripTheCarriedBoxFromTheEndOfTheFrame) {
    SceneObject* cam = &player->node.Find("FirstPersonCharacter")->Owner();
    auto* ik = cam->AddComponent<IKLocalController>();
    SceneObject* box = Box("Box", {0, 0.2f, 1});
    engine.Step();
    LookAtAndTake(box);
    EXPECT_FALSE(pc->ikActive);  // set at the end of the frame of taking
    engine.StepFrames(2);
    EXPECT_TRUE(pc->ikActive);
    EXPECT_EQ(ik->handsWeight, 1);
    EXPECT_LT((ik->rightHandPosition - box->node.Find("RightHand")->Position()).Magnitude(), 1e-4f);
    EXPECT_LT((ik->leftHandPosition - box->node.Find("LeftHand")->Position()).Magnitude(), 1e-4f);
    pc->ThrowMapObj(true);
    engine.Step();
    EXPECT_EQ(ik->handsWeight, 0);
    EXPECT_EQ(ik->lookAtWeight, 0);
}

TEST_F(CarryTest, ImpactNoiseFollowsTheSpeedOfTheHit) {
    struct Row {
        float speed;
        int level;
    };
    for (Row r : {Row{0.9f, 0}, Row{1, 1}, Row{3.49f, 1}, Row{3.5f, 2}, Row{6.99f, 2}, Row{7, 3}, Row{8, 3}})
        EXPECT_EQ(MapObj::NoiseLevelFor(r.speed), r.level) << r.speed;
}

TEST_F(CarryTest, AFallingBoxIsHeardAtItsOwnPlace) {
    // From 3.4 units a box meets the ground at about 8 units per second.
    SceneObject* falling = Box("Falling", {3, 3.6f, 3});
    Box("Resting", {-3, 0.21f, -3});
    engine.StepFrames(90);
    ASSERT_FALSE(ear->heard.empty());
    EXPECT_EQ(ear->heard.front().level, 3);
    EXPECT_NEAR(ear->heard.front().position.x, 3, 0.3f);
    EXPECT_GE(falling->GetComponent<MapObj>()->_velocity, 7);
    for (auto& h : ear->heard) EXPECT_GT(h.position.x, 0) << "the resting box made no noise";
}

}  // namespace
