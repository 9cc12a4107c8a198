// The pieces the tutorials and the rewarded hints show: the arrow, the highlight and the
// text line, each on the event trace.
#include <gtest/gtest.h>

#include <string>

#include "game/foundation/LocalizationText.h"
#include "game/quests/TutorialArrow.h"
#include "game/quests/TutorialHighlight.h"
#include "game/quests/TutorialText.h"
#include "platform/animation/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/EngineSystems.h"
#include "platform/core/EventTrace.h"
#include "platform/core/Node.h"
#include "platform/core/SceneObject.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Text.h"

namespace qm {
namespace {

// Counts the lines captured since SetUp that contain the fragment, a line at most once, so an
// expected number covers the whole test up to that point.
int Lines(const std::string& fragment) {
    int n = 0;
    for (const std::string& l : EventTrace::Captured()) n += l.find(fragment) != std::string::npos;
    return n;
}

struct TutorialPieces : ::testing::Test {
    Engine engine;
    void SetUp() override {
        InstallEngineSystems(engine);
        EventTrace::Capture();
    }
    void TearDown() override { EventTrace::Close(); }
};

TEST_F(TutorialPieces, ArrowTurnsToItsTargetAndReportsEachNewOne) {
    auto* arrow = engine.CreateObject("Arrow")->AddComponent<TutorialArrow>();
    // Aim has to bring the arrow back into view by itself, as it starts out inactive.
    arrow->gameObject()->SetActive(false);
    SceneObject* east = engine.CreateObject("East");
    east->node.SetPosition({10, 0, 0});
    SceneObject* north = engine.CreateObject("North");
    north->node.SetPosition({0, 0, 10});
    arrow->Aim(east);
    engine.StepFrames(2);
    // The target lies along the x axis from the arrow, so the x part of the forward vector must
    // come to 1, within a thousandth.
    EXPECT_NEAR(arrow->node().Forward().x, 1, 1e-3);
    north->node.SetPosition({0, 0, 10});
    arrow->Aim(north);
    arrow->Aim(north);  // the same target again: no new line
    engine.StepFrames(2);
    EXPECT_NEAR(arrow->node().Forward().z, 1, 1e-3);
    north->node.SetPosition({-10, 0, 0});  // a moving target is followed every physics step
    engine.StepFrames(2);
    EXPECT_NEAR(arrow->node().Forward().x, -1, 1e-3);
    arrow->Hide();
    EXPECT_FALSE(arrow->Shown());
    // One line for East, one for North and one for hiding; neither the repeated Aim nor the
    // target's move adds any.
    EXPECT_EQ(Lines("\"tutorial_arrow\""), 3);
    EXPECT_EQ(Lines("\"target\":\"North\""), 2) << "shown at North, then hidden from it";
}

TEST_F(TutorialPieces, HighlightSetsOutlineAndBlinkOnEveryPartAndBack) {
    SceneObject* key = engine.CreateObject("GateKey");
    key->AddComponent<MeshRenderer>();
    SceneObject* bow = engine.CreateObject("Bow");
    // The renderer checked below sits on a child, while Set is given the parent: the outline has
    // to reach down the tree.
    bow->node.SetParent(&key->node);
    auto* bowMesh = bow->AddComponent<MeshRenderer>();
    auto* blink = key->AddComponent<Animator>();
    TutorialHighlight::Set(key, true);
    EXPECT_EQ(bowMesh->GetMaterial().GetFloat("_OutlineWidth"), 1);
    EXPECT_TRUE(blink->GetBool("Blinked"));
    TutorialHighlight::Set(key, true);  // already on: no second line
    TutorialHighlight::Set(key, false);
    EXPECT_EQ(bowMesh->GetMaterial().GetFloat("_OutlineWidth"), 0);
    EXPECT_FALSE(blink->GetBool("Blinked"));
    TutorialHighlight::Set(nullptr, true);  // a missing object is ignored
    // One line for switching on and one for switching off; the repeated call and the null object
    // add none.
    EXPECT_EQ(Lines("\"highlight\""), 2);
}

TEST_F(TutorialPieces, TextLineShowsAKeyAndReportsIt) {
    SceneObject* line = engine.CreateObject("MainTextHint");
    SceneObject* label = engine.CreateObject("Text");
    label->node.SetParent(&line->node);
    label->AddComponent<Text>();
    auto* tutorialText = line->AddComponent<TutorialText>();
    tutorialText->text = label->AddComponent<LocalizationText>();
    // The line starts out inactive, so Show has to activate it before Shown can be true.
    line->SetActive(false);
    tutorialText->Show("TUTOR_OPEN_GATE");
    tutorialText->Show("TUTOR_OPEN_GATE");
    EXPECT_TRUE(tutorialText->Shown());
    tutorialText->Clear();
    EXPECT_TRUE(label->GetComponent<Text>()->text.empty());
    tutorialText->Hide();
    // The first Show, Clear and Hide report once each. The repeated Show adds nothing, which is
    // why the key turns up in a single line.
    EXPECT_EQ(Lines("\"hint_shown\""), 3);
    EXPECT_EQ(Lines("\"key\":\"TUTOR_OPEN_GATE\""), 1);
}

}  // namespace
}  // namespace qm
