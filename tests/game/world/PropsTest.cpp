/*
 * Exercises breakable panes, the planks nailed over them, the newspaper note and the snow in a
 * headless engine, reading results from component state, the event trace and a listening
 * neighbour. The fixture's helpers build a pane and throw a box at it; stepping the engine then
 * lets physics and the components act. Objects with several parts are mostly created dormant,
 * filled in and only then activated. The fixture also stands in for the player, so a test chooses
 * what he is looking at by setting a field.
 */
#include "WorldFixture.h"
#include "game/enemies/EnemyController.h"
#include "game/hud/UIElementsController.h"
#include "game/world/BrokenGlass.h"
#include "game/world/SnowParticlesController.h"
#include "game/world/TheNote.h"
#include "game/world/WindowWoods.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "support/NeighbourEar.h"

using namespace qm;
using qm::test::WorldFixture;

namespace {

struct PropsTest : WorldFixture {
    // Each entry in its `heard` list pairs the position of a noise with its level.
    test::NeighbourEar* ear = nullptr;
    void SetUp() override {
        // The base set-up installs the engine systems, so it runs before any object is created.
        WorldFixture::SetUp();
        SceneObject* n = engine.CreateDormant("Neighbour");
        ear = n->AddComponent<test::NeighbourEar>();
        engine.Activate(n);
    }
    // A pane across z = 0 with a noise point in front, four shards and `planks` planks.
    BrokenGlass* Pane(int planks) {
        SceneObject* p = engine.CreateDormant("BrokenGlass (7)");
        p->node.SetPosition({0, 1.5f, 0});
        p->node.SetLocalScale({1, 1, 0.05f});
        p->AddComponent<MeshRenderer>();
        p->AddComponent<BoxCollider>();
        auto* trigger = p->AddComponent<BoxCollider>();
        trigger->isTrigger = true;
        // Sizes are in the pane's local units: 8 times the z scale of 0.05 is 0.4, so the trigger
        // reaches 0.2 to each side of the pane.
        trigger->size = {1, 1, 8};
        auto* glass = p->AddComponent<BrokenGlass>();
        SceneObject* point = engine.CreateDormant("NoisePoint", p);
        // 20 times the z scale of 0.05 gives 1, which puts the point at (0, 1.5, 1), where the
        // break test expects the noise.
        point->node.SetLocalPosition({0, 0, 20});  // a metre inside, in world units
        for (int i = 0; i < 4; ++i) {
            SceneObject* s = engine.CreateDormant("Shard" + std::to_string(i), p);
            s->AddComponent<MeshRenderer>();
            s->AddComponent<Rigidbody>();
        }
        // With no planks the pane gets no WindowWoods component at all.
        if (planks > 0) {
            auto* woods = p->AddComponent<WindowWoods>();
            for (int i = 0; i < planks; ++i) {
                // Planks have no parent, so destroying the pane does not remove them; three of
                // them stand at heights 1.2, 1.5 and 1.8.
                SceneObject* plank = engine.CreateDormant("Plank" + std::to_string(i));
                plank->node.SetPosition({0, 1.2f + 0.3f * i, -0.1f});
                plank->AddComponent<MeshRenderer>();
                engine.Activate(plank);
                woods->_windowWoods.emplace_back(plank);
            }
        }
        engine.Activate(p);
        return glass;
    }
    // A box flying at the pane along +z at `speed`, without gravity.
    SceneObject* Throw(float speed, const char* tag = "MapObj") {
        SceneObject* b = engine.CreateDormant("Box");
        b->tag = tag;
        b->node.SetPosition({0, 1.5f, -0.6f});
        b->node.SetLocalScale({0.2f, 0.2f, 0.2f});
        b->AddComponent<BoxCollider>();
        auto* rb = b->AddComponent<Rigidbody>();
        rb->SetUseGravity(false);
        engine.Activate(b);
        rb->SetVelocity({0, 0, speed});
        return b;
    }
};

TEST_F(PropsTest, PaneBreaksFromOneUnitPerSecondWithAVeryLoudNoiseAtItsPoint) {
    struct Case {
        float speed;
        const char* tag;
        bool held;  // carried in the hand: kinematic, moved along with the player
        bool breaks;
    };
    // 0.8 and 1.0 straddle the breaking speed. The other two cases are faster than that, yet must
    // leave the glass whole because of the Player tag or the kinematic body.
    for (const Case c : {Case{0.8f, "MapObj", false, false}, Case{1.0f, "MapObj", false, true},
                         Case{3.0f, "Player", false, false}, Case{2.0f, "MapObj", true, false}}) {
        SCOPED_TRACE(std::to_string(c.speed) + " " + c.tag + (c.held ? " held" : ""));
        BrokenGlass* glass = Pane(0);
        SceneObject* box = Throw(c.held ? 0 : c.speed, c.tag);
        if (c.held) box->GetComponent<Rigidbody>()->SetIsKinematic(true);
        // Thirty frames are half a second. The box starts at z -0.6, so at 0.8 it gets to -0.2,
        // with its front face inside the trigger; the held one moves 2/60 a frame and ends at 0.4,
        // beyond the pane.
        for (int frame = 0; frame < 30; ++frame) {
            if (c.held) box->node.SetPosition(box->node.Position() + Vector3{0, 0, c.speed / 60});
            engine.Step();
        }
        EXPECT_EQ(glass->isBroken, c.breaks);
        if (c.breaks) {
            ASSERT_EQ(ear->heard.size(), 1u);
            EXPECT_EQ(ear->heard[0].second, 3);
            EXPECT_NEAR((ear->heard[0].first - Vector3(0, 1.5f, 1)).Magnitude(), 0, 1e-4);
            EXPECT_EQ(Events("noise", "\"level\":3,\"source\":\"glass\"").size(), 1u);
            EXPECT_FALSE(glass->_parentBoxCollider->Enabled()) << "the way through is open";
            EXPECT_TRUE(glass->_childrenMeshRenderers[0]->gameObject()->ActiveSelf());
            // The shards are still there just after the break and must be gone 186 frames later.
            StepSeconds(3.1f);
            EXPECT_FALSE(glass->_childrenMeshRenderers[0]->gameObject()->ActiveSelf());
        } else {
            EXPECT_TRUE(ear->heard.empty());
        }
        // The ear outlives the loop, so a noise left in its list would fail the next case, which
        // expects silence.
        ear->heard.clear();
        engine.DestroyImmediate(glass->gameObject());
        engine.DestroyImmediate(box);
        EventTrace::Capture();
    }
}

TEST_F(PropsTest, PlanksFallWithThePaneButASinglePlankOnlyGoesAway) {
    for (int planks : {1, 3}) {
        SCOPED_TRACE(planks);
        BrokenGlass* glass = Pane(planks);
        WindowWoods* woods = glass->gameObject()->GetComponent<WindowWoods>();
        engine.Step();
        Vector3 before = woods->_windowWoods[0]->node.Position();
        glass->Break();
        StepSeconds(1);
        Vector3 after = woods->_windowWoods[0]->node.Position();
        // Both sides are booleans: three planks must have dropped by more than 0.1 after a second,
        // while a single one must not have.
        EXPECT_EQ(after.y<before.y - 0.1f, planks> 1);
        StepSeconds(2.1f);
        for (auto& p : woods->_windowWoods) EXPECT_FALSE(p->ActiveSelf());
        // The planks go first, because `woods` belongs to the pane's object and cannot be used
        // once that is destroyed.
        for (auto& p : woods->_windowWoods) engine.DestroyImmediate(p.Get());
        engine.DestroyImmediate(glass->gameObject());
    }
}

TEST_F(PropsTest, NewspaperReadsTheTableInEnglishAndTheFixedHeadlineInRussian) {
    SceneObject* paper = engine.CreateDormant("Newspaper");
    auto* note = paper->AddComponent<TheNote>();
    note->key = TheNote::kNewspaperKey;
    engine.Activate(paper);
    // The local `note` hides the fixture's member of the same name, hence `this->`; FindedNote()
    // hands this member out as the note in view.
    this->note = note;
    engine.Step();
    auto* hud = UIElementsController::Instance.Get();
    hud->_noteButton->onClick.Raise();
    EXPECT_TRUE(hud->notePanel->ActiveSelf());
    EXPECT_EQ(hud->notePanelText->text, Localization::Get(TheNote::kNewspaperKey));
    EXPECT_NE(hud->notePanelText->text.find("falling stars"), std::string::npos);
    hud->closeNotePanel->onClick.Raise();
    EXPECT_FALSE(hud->notePanel->ActiveSelf());
    // Index 1 is Russian, the second language the fixture loads.
    Localization::instance->SetLanguage(1);
    hud->_noteButton->onClick.Raise();
    EXPECT_EQ(hud->notePanelText->text, TheNote::kNewspaperRussian);
    // Opening, closing and opening again make three events; the panel is left open.
    EXPECT_EQ(Events("panel", "\"name\":\"NotePanel\"").size(), 3u);
}

TEST_F(PropsTest, SnowFollowsThePlayerOutdoorsAndStaysOutsideUnderARoof) {
    SceneObject* roof = Thing("Roof");
    roof->node.SetPosition({0, 5, 10});
    // Centred at z 10, the roof covers x -3 to 3 and z 7 to 13, so the player's start at the
    // origin lies in the open.
    roof->AddComponent<BoxCollider>()->size = {6, 0.2f, 6};
    SceneObject* snow = Thing("PlayerSnow");
    auto* personal = snow->AddComponent<ParticleSystem>();
    SceneObject* yard = engine.CreateDormant("YardSnow");
    auto* outside = yard->AddComponent<ParticleSystem>();
    outside->playOnAwake = false;  // the level starts with the player outdoors
    engine.Activate(yard);
    auto* ctl = snow->AddComponent<SnowParticlesController>();
    ctl->_playerPersonalSnow = personal;
    ctl->_outSnowParticles.emplace_back(outside);
    engine.StepFrames(3);
    EXPECT_TRUE(personal->IsPlaying());
    EXPECT_FALSE(outside->IsPlaying());
    // The two systems must swap: his own snow stops and the yard's starts.
    snow->node.SetPosition({0, 1, 10});  // walked in under the roof
    engine.StepFrames(3);
    EXPECT_FALSE(personal->IsPlaying());
    EXPECT_TRUE(outside->IsPlaying());
}

}  // namespace
