// The lighter tutorial and the thrown-at target, where the levels carry them (Level_2's
// basement: the locker under its target), and the tutorial's opening hints in a scene of
// their own.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

#include "game/foundation/ConstNames.h"
#include "game/story/Tutorial.h"
#include "game/world/Doors.h"
#include "platform/core/Engine.h"
#include "platform/core/EventTrace.h"
#include "platform/core/LevelContext.h"
#include "platform/core/Node.h"
#include "platform/core/SceneObject.h"
#include "platform/input/Input.h"
#include "platform/io/SceneManager.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/storage/PlayerPrefs.h"
#include "support/LevelSession.h"

using namespace qm;

namespace {

// Each captured line adds one at most, however often the text occurs in it.
int Count(const std::string& a) {
    int n = 0;
    for (const std::string& l : EventTrace::Captured()) n += l.find(a) != std::string::npos;
    return n;
}

// The engine is held by pointer so that each case of a test can begin with a new one, while the
// session stays the same for the whole test. What is saved in the preferences therefore outlives
// an engine, and the tests clear it themselves for each case.
struct TutorialHints : ::testing::Test {
    test::LevelSession session;
    std::unique_ptr<Engine> engine;
    void Start(const char* scene) {
        engine = std::make_unique<Engine>();
        test::LevelSession::InstallSystems(*engine);
        // Capturing starts before the load, so events raised while the scene loads are counted
        // too. The counts also need each case to begin with an empty list: the last crate expects
        // no hit right after a case that expects one.
        EventTrace::Capture();
        std::string err;
        ASSERT_TRUE(SceneManager::LoadSceneNow(*engine, scene, &err)) << err;
        engine->StepFrames(3);
    }
    void TearDown() override { EventTrace::Close(); }
};

// Each crate differs from the one that opens the locker in one thing only: the first has the right
// tag but is too slow, the last is as fast but has the wrong tag.
TEST_F(TutorialHints, OnlyAThrownThingFastEnoughOpensTheLockerUnderTheTarget) {
    struct Case {
        float speed;
        const char* tag;
        bool opens;
    } cases[] = {{0.9f, "MapObj", false}, {3, "MapObj", true}, {3, "Untagged", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.speed) + " " + c.tag);
        PlayerPrefs::DeleteAll();
        Start(ConstNames::LEVEL_2);
        Doors* locker = engine->Find("LockerDoor")->GetComponent<Doors>();
        // If the locker began unlocked, the case that should open it would pass without a hit.
        ASSERT_TRUE(locker->boltLocked);
        const Vector3 target = engine->Find("LockerTarget")->node.Position();
        SceneObject* crate = engine->CreateObject("ThrownCrate");
        crate->tag = c.tag;
        // The crate starts 0.6 short of the target along x and flies straight at it.
        crate->node.SetPosition(target - Vector3(0.6f, 0, 0));
        crate->node.SetLocalScale({0.3f, 0.3f, 0.3f});
        crate->AddComponent<BoxCollider>();
        auto* body = crate->AddComponent<Rigidbody>();
        // Without gravity the crate keeps the target's height, and its speed stays the one the
        // case names.
        body->SetUseGravity(false);
        engine->Step();
        body->SetVelocity({c.speed, 0, 0});
        // One second at 60 frames a second: even the crate at 0.9 has time to cover the 0.6, so it
        // fails to open the locker by its speed and not by falling short.
        engine->StepFrames(60);
        EXPECT_EQ(!locker->boltLocked, c.opens);
        EXPECT_EQ(Count("\"target_hit\""), c.opens ? 1 : 0);
    }
}

// A scene with the tutorial's opening pictures and nothing else: its opening shows them only
// while "Tutorial" holds 1 (pending); beside the main tutorial it stands down, and the hint
// shows once, the main tutorial's.
TEST_F(TutorialHints, TheOpeningHintsShowOnlyWhilePending) {
    const std::string alone = session.dir.File("Opening.json"), beside = session.dir.File("Both.json");
    // Both pictures start inactive, so one that shows was switched on by a tutorial. The piece has
    // no comma at its end; the second scene brings its own before the main tutorial.
    const std::string hints =
        R"({"name": "JoyHint", "active": false}, {"name": "CamMoveHint", "active": false},
        {"name": "Tutorial", "components": [{"type": "Tutorial"}]})";
    // The unnamed stream closes at the end of its statement, so the file is complete before a
    // scene is loaded from it.
    std::ofstream(alone) << R"({"name": "Opening", "objects": [)" << hints << "]}";
    std::ofstream(beside) << R"({"name": "Both", "objects": [)" << hints
                          << R"(, {"name": "MainTutorial", "components": [{"type": "MainTutorial"}]}]})";
    struct Case {
        int stored;  // "Tutorial" before the start; 0: absent
        bool mainTutorialBeside;
        // An absent value and 1 both expect the hint; only 2 holds it back.
        bool joyHintShown;
    } cases[] = {{0, false, true}, {1, false, true}, {2, false, false}, {0, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE("Tutorial " + std::to_string(c.stored) +
                     (c.mainTutorialBeside ? " beside the main one" : ""));
        PlayerPrefs::DeleteAll();
        // For 0 nothing is written, so the key is truly absent and not a stored zero.
        if (c.stored) PlayerPrefs::SetInt(ConstNames::TUTORIAL, c.stored);
        // The same steps as in Start, but with a scene file written above and 30 frames to let the
        // hint come.
        engine = std::make_unique<Engine>();
        test::LevelSession::InstallSystems(*engine);
        EventTrace::Capture();
        std::string err;
        ASSERT_TRUE(SceneManager::LoadSceneNow(*engine, c.mainTutorialBeside ? beside : alone, &err)) << err;
        engine->StepFrames(30);
        // An exact count, so beside the main tutorial a hint shown by both would give 2 and fail.
        EXPECT_EQ(Count("\"key\":\"JoyHint\",\"text\":\"\",\"shown\":true"), c.joyHintShown ? 1 : 0);
        // This tells whose hint was counted: beside the main tutorial this component must be
        // switched off.
        EXPECT_EQ(engine->Find("Tutorial")->GetComponent<Tutorial>()->Enabled(), !c.mainTutorialBeside);
        if (c.joyHintShown) {
            Input::SetScriptedAxis("Vertical", 0.5f);  // the stick moves: the hint goes
            engine->StepFrames(5);
            Input::SetScriptedAxis("Vertical", 0);
            // The stick is already back at rest, so the hint must stay away without further input.
            engine->StepFrames(60 * 5);
            EXPECT_FALSE(engine->Find("JoyHint", true)->ActiveSelf());
            // The same 2 that keeps the hint away in the third case. It is expected beside the
            // main tutorial as well, though this component is off there.
            EXPECT_EQ(PlayerPrefs::GetInt(ConstNames::TUTORIAL), 2);
        }
    }
}

}  // namespace
