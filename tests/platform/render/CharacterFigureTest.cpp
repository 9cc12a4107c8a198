// The people's figures: what the poses do to the body and how the outfits tell them apart.
// Headless: the pose is the renderer's input, checked here as parts in the figure's space.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/render/CharacterFigure.h"

namespace qm::test {
namespace {

Vector3 Centre(const CharacterFigure::Part& p) {
    return {p.local.m[12], p.local.m[13], p.local.m[14]};
}

std::vector<Vector3> Where(const CharacterFigure& f, FigurePart what) {
    std::vector<Vector3> out;
    for (const auto& p : f.Pose())
        if (p.what == what) out.push_back(Centre(p));
    return out;
}

class CharacterFigureTest : public ::testing::Test {
protected:
    CharacterFigure* Make(FigureOutfit outfit = FigureOutfit::Plain) {
        SceneObject* o = engine.CreateObject("Person");
        auto* f = o->AddComponent<CharacterFigure>();
        f->outfit = outfit;
        f->Awake();  // the outfit's colours, as when a scene sets the field
        return f;
    }
    Engine engine;
};

TEST_F(CharacterFigureTest, VictoryRaisesTheHandsAboveTheHead) {
    CharacterFigure* f = Make();
    const float head = Where(*f, FigurePart::Head).at(0).y;
    EXPECT_NEAR(head, 1.65f, 0.05f) << "a man 1.8 m tall";
    for (const Vector3& h : Where(*f, FigurePart::Hand)) EXPECT_LT(h.y, 1.0f) << "standing, the hands hang";
    f->SetBool("Victory", true);
    engine.StepFrames(10);
    const auto hands = Where(*f, FigurePart::Hand);
    ASSERT_EQ(hands.size(), 2u);
    for (const Vector3& h : hands) EXPECT_GT(h.y, head + 0.3f) << "hands up over the head";
}

TEST_F(CharacterFigureTest, StunnedSlumpsAndShockedLightsUp) {
    CharacterFigure* f = Make();
    const float standing = Where(*f, FigurePart::Head).at(0).y;
    f->SetBool("Stunned", true);
    engine.StepFrames(10);
    EXPECT_LT(Where(*f, FigurePart::Head).at(0).y, standing - 0.05f) << "a stunned man sags";
    f->SetBool("Stunned", false);
    f->SetBool("Shocked", true);
    engine.StepFrames(10);
    for (const auto& p : f->Pose()) EXPECT_GT(p.emission.b, 0.2f) << "the current lights every part";
}

// The shoes' widest spread over a second of walking or running.
float Stride(CharacterFigure* f, Engine& engine, float speed) {
    f->SetFloat("Speed", speed);
    float widest = 0;
    for (int i = 0; i < 60; ++i) {
        engine.Step();
        const auto feet = Where(*f, FigurePart::Foot);
        EXPECT_EQ(feet.size(), 2u);
        if (feet.size() == 2) widest = std::max(widest, std::fabs(feet[0].z - feet[1].z));
        for (const Vector3& foot : feet) EXPECT_LT(foot.y, 0.8f) << "feet stay below the hips";
    }
    return widest;
}

TEST_F(CharacterFigureTest, RunningStridesWiderThanWalking) {
    CharacterFigure* f = Make();
    const float still = Stride(f, engine, 0), walk = Stride(f, engine, 1), run = Stride(f, engine, 2.5f);
    EXPECT_LT(still, 0.1f) << "standing, the feet stay together";
    EXPECT_GT(walk, 0.3f);
    EXPECT_GT(run, walk * 1.3f);
}

// What sits on top of each person tells them apart at a glance.
TEST_F(CharacterFigureTest, OutfitsShowOnTheHead) {
    struct Case {
        FigureOutfit outfit;
        Color top;  // one of the parts over the head's middle has this colour
        const char* what;
    } cases[] = {{FigureOutfit::Neighbour, {0.55f, 0.55f, 0.55f, 1}, "grey hair"},
                 {FigureOutfit::Officer, {0.12f, 0.18f, 0.36f, 1}, "a dark blue cap"},
                 {FigureOutfit::Seller, {0.85f, 0.75f, 0.45f, 1}, "a straw hat"},
                 {FigureOutfit::Plain, {0.25f, 0.18f, 0.12f, 1}, "brown hair"}};
    for (const Case& c : cases) {
        CharacterFigure* f = Make(c.outfit);
        const float head = Where(*f, FigurePart::Head).at(0).y;
        bool found = false;
        for (const auto& p : f->Pose())
            if (Centre(p).y > head + 0.04f && std::fabs(p.color.r - c.top.r) < 0.03f &&
                std::fabs(p.color.g - c.top.g) < 0.03f && std::fabs(p.color.b - c.top.b) < 0.03f)
                found = true;
        EXPECT_TRUE(found) << c.what;
    }
}

}  // namespace
}  // namespace qm::test
