#include "PlayerFixture.h"
#include "game/hud/UIElementsController.h"
#include "platform/physics/Physics.h"
#include "platform/ui/Image.h"

using namespace qm;
using qm::test::PlayerFixture;

namespace {

struct PlayerControllerTest : PlayerFixture {
    int runEvents = 0, walkEvents = 0;
    Subscription a, b;
    void SetUp() override {
        PlayerFixture::SetUp();
        a = FirstPersonController::StartRun.Subscribe([this] { ++runEvents; });
        b = FirstPersonController::StopRun.Subscribe([this] { ++walkEvents; });
    }
    std::vector<int> LitCells() const {
        std::vector<int> lit;
        for (size_t i = 0; i < pc->images.size(); ++i)
            if (pc->images[i] && pc->images[i]->gameObject()->ActiveSelf()) lit.push_back(static_cast<int>(i) + 1);
        return lit;
    }
};

TEST_F(PlayerControllerTest, DeflectionAtTheLimitWalksAboveItRuns) {
    Move(0, 0.7f);
    engine.StepFrames(3);
    EXPECT_TRUE(fps->M_IsWalking());
    EXPECT_EQ(runEvents, 0);
    Move(0, 0.7001f);
    runEvents = 0;
    engine.StepFrames(5);
    EXPECT_FALSE(fps->M_IsWalking());
    EXPECT_EQ(runEvents, 5) << "raised every frame, not only on the change";
    EXPECT_FLOAT_EQ(pc->_animator->GetFloat("yAxis"), 1.0f);
}

TEST_F(PlayerControllerTest, RunningArmsTheHearingHintOnceWalkingClearsIt) {
    FirstPersonController::timeForHearingHint = true;
    Move(0, 1);
    engine.Step();
    EXPECT_EQ(PlayerPrefs::GetInt("HearHint"), 1);
    Move(0, 0.3f);
    engine.Step();
    EXPECT_EQ(PlayerPrefs::GetInt("HearHint"), 0);
    Move(0, 1);
    engine.Step();
    EXPECT_EQ(PlayerPrefs::GetInt("HearHint"), 0) << "the key exists now: the hint shows once";
    FirstPersonController::timeForHearingHint = false;
}

TEST_F(PlayerControllerTest, StepNoiseFollowsStanceAndGait) {
    struct Case {
        bool crouch;
        float v;
        int level;
    } cases[] = {{false, 0.5f, 1}, {false, 1.0f, 2}, {true, 0.5f, 0}, {true, 1.0f, 1}};
    for (const Case& c : cases) {
        ear->heard.clear();
        if (c.crouch != pc->IsSitting()) pc->SitBtnClick();
        engine.StepFrames(5);
        EXPECT_TRUE(ear->heard.empty()) << "changing stance is silent";
        Move(0, c.v);
        engine.StepFrames(Steps(3));
        Move(0, 0);
        ASSERT_FALSE(ear->heard.empty()) << "crouch " << c.crouch << " v " << c.v;
        for (auto& h : ear->heard) EXPECT_EQ(h.level, c.level) << "crouch " << c.crouch << " v " << c.v;
        engine.StepFrames(20);
    }
}

TEST_F(PlayerControllerTest, LandingReportsLevelTwoWhereHeLands) {
    engine.StepFrames(20);  // let any step flash end
    ear->heard.clear();
    Input::SetScriptedButton("Jump", true);
    engine.Step();
    Input::SetScriptedButton("Jump", false);
    ASSERT_TRUE(engine.StepUntil([&] { return !ear->heard.empty(); }, 120));
    EXPECT_EQ(ear->heard[0].level, 2);
    Vector3 landed = player->node.Position();
    EXPECT_NEAR(ear->heard[0].position.x, landed.x, 0.05f);
    EXPECT_NEAR(ear->heard[0].position.z, landed.z, 0.05f);
    EXPECT_TRUE(capsule->IsGrounded());
}

TEST_F(PlayerControllerTest, MeterLightsOneCellPerFlash) {
    ASSERT_EQ(pc->images.size(), 3u) << "the HUD's meter has three cells";
    engine.StepFrames(20);
    PlayerController::NoiseLevel(2);
    EXPECT_EQ(LitCells(), (std::vector<int>{2}));
    engine.StepFrames(6);  // 0.1 s later another noise arrives during the flash
    PlayerController::NoiseLevel(3);
    EXPECT_EQ(LitCells(), (std::vector<int>{2}));
    EXPECT_EQ(PlayerController::NoiseLevel(), 3);
    engine.StepFrames(Steps(0.2f) + 2);
    EXPECT_TRUE(LitCells().empty());
    PlayerController::NoiseLevel(5);  // more than the meter has: its last cell
    EXPECT_EQ(LitCells(), (std::vector<int>{3}));
}

TEST_F(PlayerControllerTest, FreezeReturnsControlOnTimeAndStaysFrozenTwoSecondsMore) {
    pc->Freez(3);
    EXPECT_TRUE(pc->frozen && pc->controlDisabled && pc->jumpDisabled);
    EXPECT_FALSE(fps->CanRotate);
    SceneObject* blocker = engine.Find("UIBlockPanel", true);
    ASSERT_NE(blocker, nullptr);
    EXPECT_TRUE(blocker->ActiveSelf());
    ear->heard.clear();
    Input::SetScriptedButton("Jump", true);  // a key press while frozen does nothing either
    engine.StepFrames(Steps(3) - 1);
    Input::SetScriptedButton("Jump", false);
    EXPECT_TRUE(ear->heard.empty()) << "no jump, so no landing";
    EXPECT_TRUE(pc->controlDisabled) << "control must not come back early";
    engine.StepFrames(2);
    EXPECT_FALSE(pc->controlDisabled);
    EXPECT_TRUE(fps->CanRotate);
    EXPECT_FALSE(blocker->ActiveSelf());
    EXPECT_TRUE(pc->frozen) << "turrets still ignore him";
    engine.StepFrames(Steps(2) - 2);
    EXPECT_TRUE(pc->frozen);
    engine.StepFrames(3);
    EXPECT_FALSE(pc->frozen);
}

TEST_F(PlayerControllerTest, ElectricFieldThrowsHimBackAlongZAndShocksTenSeconds) {
    struct Case {
        float fieldZ;
        float dz;
    } cases[] = {{-1.0f, 2.0f}, {1.0f, -2.0f}};
    for (auto c : cases) {
        Vector3 before = player->node.Position();
        pc->GetReject(10, {before.x, before.y, before.z + c.fieldZ});
        Vector3 after = player->node.Position();
        EXPECT_NEAR(after.z - before.z, c.dz, 1e-4);
        EXPECT_NEAR(after.y - before.y, 1.0f, 1e-4);
        EXPECT_TRUE(pc->controlDisabled);
        engine.StepFrames(Steps(10) + 2);
        EXPECT_FALSE(pc->controlDisabled);
        EXPECT_FALSE(pc->frozen) << "no tail after a shock";
        engine.StepFrames(60);
    }
}

TEST_F(PlayerControllerTest, SecondPlayerControllerRemovesItselfAndKeepsTheFirst) {
    SceneObject* second = BuildPlayer("Player2", {5, 0.8f, 0});
    Ref<SceneObject> ref(second);
    engine.Step();
    EXPECT_FALSE(ref);
    EXPECT_EQ(PlayerController::_playerController, pc);
    EXPECT_EQ(PlayerController::_playerTransform.Get(), &player->node);
}

TEST_F(PlayerControllerTest, CannotStandUpUnderALowCeiling) {
    pc->SitBtnClick();
    ASSERT_TRUE(pc->IsSitting());
    EXPECT_FLOAT_EQ(capsule->height, 0.8f);
    SceneObject* ceiling = engine.CreateObject("Ceiling");
    ceiling->node.SetPosition(player->node.Position() + Vector3(0, 0.9f, 0));
    ceiling->AddComponent<BoxCollider>()->size = {4, 0.2f, 4};
    pc->standmask = Physics::AllLayers;
    engine.Step();
    pc->Jump();  // the jump is latched, but he stays down
    engine.Step();
    pc->EndJump();
    EXPECT_TRUE(pc->IsSitting());
    EXPECT_FLOAT_EQ(capsule->height, 0.8f);
    engine.DestroyImmediate(ceiling);
    engine.Step();
    pc->SitBtnClick();
    EXPECT_FALSE(pc->IsSitting());
    EXPECT_FLOAT_EQ(capsule->height, 1.5f);
}

}  // namespace

