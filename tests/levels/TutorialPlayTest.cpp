// The main tutorial told from the player's side: a new game played only by what the tutorial
// shows. At each step the driver reads the trace as the screen shows it (the text line's key,
// the arrow's target and where it is, the hint pictures) and does what a new player does with
// it: walks where the arrow points, looks round there for the button that lights up, presses
// it. He reaches his home door with the tutorial done; then, issue 28's officer: standing in
// the dangerous zone he is seen and chased.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "game/enemies/CopController.h"
#include "game/foundation/ConstNames.h"
#include "game/foundation/Enums.h"
#include "game/foundation/PreferenceFlags.h"
#include "game/hud/UIElementsController.h"
#include "game/inventory/Inventory.h"
#include "game/inventory/UIInventorySlot.h"
#include "game/player/FirstPersonController.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerRaycaster.h"
#include "game/quests/QuestController.h"
#include "game/services/AdsManagerNew.h"
#include "platform/core/Engine.h"
#include "platform/core/EventTrace.h"
#include "platform/core/Node.h"
#include "platform/core/SceneObject.h"
#include "platform/input/Input.h"
#include "platform/io/SceneManager.h"
#include "platform/physics/CharacterController.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "support/LevelSession.h"
#include "support/PlayerWalk.h"
#include "support/UiClick.h"

using namespace qm;

namespace {

// What the tutorial has shown so far, read back from the trace.
struct Shown {
    int phase = 0;
    std::string text;    // the line's key while it shows, else empty
    std::string target;  // the arrow's target while it shows, else empty
    Vector3 at;          // where that target is
    bool joyHint = false, camHint = false;
    bool finished = false;
};

std::string Field(const std::string& l, const std::string& name) {
    const std::string k = "\"" + name + "\":";
    const size_t i = l.find(k);
    if (i == std::string::npos) return "";
    size_t j = i + k.size();
    if (l[j] != '"') return l.substr(j, l.find_first_of(",}", j) - j);
    const size_t end = l.find('"', j + 1);
    return l.substr(j + 1, end - j - 1);
}

struct TutorialPlay : ::testing::Test {
    test::LevelSession session;
    Engine engine;
    size_t read_ = 0;
    Shown shown_;

    void SetUp() override {
        PlayerPrefs::DeleteAll();  // a new game on a new install
        test::LevelSession::InstallSystems(engine);
        EventTrace::Capture();
        std::string err;
        ASSERT_TRUE(SceneManager::LoadSceneNow(engine, ConstNames::LEVEL_1, &err)) << err;
        engine.StepFrames(2);
        if (AdsManagerNew* ads = AdsManagerNew::Instance.Get())
            if (ads->Showing() != AdsManagerNew::Card::None) ads->CloseCard();
    }
    void TearDown() override {
        Input::Reset();
        EventTrace::Close();
    }
    UIElementsController& Hud() { return *UIElementsController::Instance.Get(); }
    Node* Player() { return PlayerController::_playerTransform.Get(); }
    const Shown& Read() {
        const auto& lines = EventTrace::Captured();
        for (; read_ < lines.size(); ++read_) {
            const std::string& l = lines[read_];
            const std::string event = Field(l, "event");
            if (event == "tutorial_phase") {
                shown_.phase = std::stoi(Field(l, "phase"));
                shown_.finished = Field(l, "finished") == "true";
            } else if (event == "tutorial_arrow") {
                shown_.target = Field(l, "shown") == "true" ? Field(l, "target") : "";
                const size_t p = l.find("\"position\":[");
                if (p != std::string::npos)
                    std::sscanf(l.c_str() + p + 12, "%f,%f,%f", &shown_.at.x, &shown_.at.y, &shown_.at.z);
            } else if (event == "hint_shown") {
                const std::string key = Field(l, "key");
                const bool on = Field(l, "shown") == "true";
                if (key == "JoyHint")
                    shown_.joyHint = on;
                else if (key == "CamMoveHint")
                    shown_.camHint = on;
                else if (key.rfind("TUTOR_", 0) == 0 || key.empty())
                    shown_.text = on ? key : "";
            }
        }
        return shown_;
    }
    bool WaitFor(const std::function<bool(const Shown&)>& what, float seconds = 20) {
        return engine.StepUntil([&] { return what(Read()); }, static_cast<int>(seconds * 60));
    }
    bool WaitForText(const std::string& key, float seconds = 20) {
        return WaitFor([&](const Shown& s) { return s.text == key; }, seconds);
    }
    // Walks toward `to` until within `near` of it (on the ground).
    bool WalkTo(Vector3 to, float near = 0.25f, float stick = 0.5f) {
        Vector3 p = Player()->Position();
        Vector3 d(to.x - p.x, 0, to.z - p.z);
        if (d.Magnitude() <= near) return true;
        return test::WalkPlayerTo(engine, p + d * ((d.Magnitude() - near + 0.2f) / d.Magnitude()), stick);
    }
    void LookAt(Vector3 p) {
        PlayerController::fpsController->TurnToward(p);
        engine.StepFrames(3);
    }
    bool Press(const Ref<Button>& b) {
        if (!b || !b->gameObject()->ActiveInHierarchy() || !b->interactable) return false;
        b->onClick.Raise();
        engine.StepFrames(2);
        return true;
    }
    // Looks round the arrow's target, low to high, for the point at which `button` lights up
    // over a thing of the kind he looks for (`tag`: a lock, a loose thing, an item; any when
    // null).
    bool LookRoundFor(const Ref<Button>& button, Vector3 around, float radius = 1.2f,
                      const char* tag = nullptr) {
        for (float y : {0.02f, 0.2f, 0.6f, 1.0f, 1.2f, 1.5f})
            for (float dx = -radius; dx <= radius + 1e-3f; dx += 0.3f)
                for (float dz : {0.0f, 0.5f, -0.5f, 1.0f}) {
                    LookAt({around.x + dx, y, around.z + dz});
                    const SceneObject* seen = PlayerRaycaster::_findedItem.Get();
                    if (tag && !(seen && seen->CompareTag(tag))) continue;
                    if (button && button->gameObject()->ActiveInHierarchy() && button->interactable)
                        return true;
                }
        return false;
    }
    // The story the trace tells: each phase with its line and the arrow's target.
    void PrintWhatItShowed() {
        for (const std::string& l : EventTrace::Captured()) {
            const std::string e = Field(l, "event");
            if (e == "tutorial_phase" || e == "tutorial_arrow" || e == "highlight" ||
                (e == "hint_shown" && Field(l, "shown") == "true"))
                std::printf("%s\n", l.c_str());
        }
    }
    std::string Where() {
        const Vector3 p = Player()->Position();
        char b[160];
        std::snprintf(b, sizeof b, "at %.1f %.1f %.1f, phase %d, text %s, arrow %s, quest %d", p.x, p.y, p.z,
                      shown_.phase, shown_.text.c_str(), shown_.target.c_str(),
                      QuestController::ActiveQuestNumber());
        return b;
    }
};

TEST_F(TutorialPlay, ANewPlayerFollowsTheTutorialHomeAndIsThenSeenByTheOfficer) {
    // The stick's hint, then the camera's: he moves the stick a moment, then looks round.
    ASSERT_TRUE(WaitFor([](const Shown& s) { return s.joyHint; }, 2));
    Input::SetScriptedAxis("Vertical", 0.3f);
    engine.StepFrames(20);
    Input::SetScriptedAxis("Vertical", 0);
    ASSERT_TRUE(WaitFor([](const Shown& s) { return s.camHint || s.text == "TUTOR_OPEN_GATE"; }, 10))
        << Where();
    Input::SetScriptedAxis("Horizontal_M", 0.2f);
    engine.Step();
    Input::SetScriptedAxis("Horizontal_M", 0);

    // 1 "Open the gate": to the arrow's zone, then the lock button on what is there.
    ASSERT_TRUE(WaitForText("TUTOR_OPEN_GATE", 10)) << Where();
    EXPECT_EQ(Read().phase, 1);
    ASSERT_TRUE(WalkTo(Read().at)) << Where();
    ASSERT_TRUE(LookRoundFor(Hud()._doorInteract, {0, 0, -14}, 1.2f, "Bolt")) << Where();
    ASSERT_TRUE(Press(Hud()._doorInteract));

    // 3 "Take the crate": the arrow's zone lies at its foot.
    ASSERT_TRUE(WaitForText("TUTOR_TAKE_CRATE", 2)) << Where();
    ASSERT_TRUE(WalkTo(Read().at, 0.8f)) << Where();
    ASSERT_TRUE(LookRoundFor(Hud()._pushPullButton, Read().at + Vector3(0, 0, 1.0f), 0.9f, "MapObj"))
        << Where();
    ASSERT_TRUE(Press(Hud()._pushPullButton));

    // "Carry the crate to the fence": into the arrow's zone, facing the fence; the throw
    // button pulses: a short press sets the crate down before the fence.
    ASSERT_TRUE(WaitForText("TUTOR_TO_FENCE", 2)) << Where();
    ASSERT_TRUE(WalkTo(Read().at)) << Where();
    ASSERT_TRUE(WaitFor([](const Shown& s) { return s.phase == 4; }, 2)) << Where();
    LookAt(Player()->Position() + Vector3(0, 0.4f, 3));
    ASSERT_TRUE(test::Click(engine, Hud()._throwButton->gameObject()));

    // 5 "Jump over the fence": onto the crate, and over from there.
    ASSERT_TRUE(WaitForText("TUTOR_JUMP_FENC", 3)) << Where();
    SceneObject* crate = engine.Find("newBox");
    for (int attempt = 0; attempt < 6 && Read().phase < 6; ++attempt) {
        const Vector3 c = crate->node.Position();
        WalkTo({c.x, 0, c.z - 0.9f}, 0.1f);
        LookAt({c.x, 1.0f, c.z + 3});
        Input::SetScriptedAxis("Vertical", 0.5f);
        test::Click(engine, Hud()._jumpButton->gameObject());
        // On the crate: up again at once, on over the low fence.
        engine.StepUntil(
            [&] {
                return Player()->Position().y > 1.1f && PlayerController::_playerController->gameObject()
                                                            ->GetComponent<CharacterController>()
                                                            ->IsGrounded();
            },
            60);
        test::Click(engine, Hud()._jumpButton->gameObject());
        engine.StepFrames(60);
        Input::SetScriptedAxis("Vertical", 0);
    }

    // 6 in the yard, "Take the bottle": the arrow on the bottle itself.
    ASSERT_TRUE(WaitForText("TUTOR_TAKE_BOTTLE", 2)) << Where();
    ASSERT_TRUE(WalkTo(Read().at, 1.0f)) << Where();
    ASSERT_TRUE(LookRoundFor(Hud()._pushPullButton, Read().at, 0.3f, "MapObj")) << Where();
    ASSERT_TRUE(Press(Hud()._pushPullButton));

    // 7 "Throw the bottle at the window": near it, the pane in the middle of the view, a long
    // press on the throw button.
    ASSERT_TRUE(WaitForText("TUTOR_BREAK_WINDOW", 2)) << Where();
    const Vector3 pane = Read().at;
    ASSERT_TRUE(WalkTo({pane.x - 1.8f, 0, pane.z}, 0.2f)) << Where();
    LookAt(pane + Vector3(0, 0.6f, 0));  // a little above it: a thrown bottle drops
    ASSERT_TRUE(test::Hold(engine, Hud()._throwButton->gameObject(), 40));

    // 8 "Take the gate key", then "Select the key": its slot.
    ASSERT_TRUE(WaitForText("TUTOR_TAKE_KEY", 4)) << Where();
    ASSERT_TRUE(WalkTo(Read().at, 1.0f)) << Where();
    ASSERT_TRUE(LookRoundFor(Hud()._pushPullButton, Read().at, 0.3f, "InvObj")) << Where();
    ASSERT_TRUE(Press(Hud()._pushPullButton));
    ASSERT_TRUE(WaitForText("TUTOR_SELCET_KEY", 2)) << Where();
    UIInventorySlot* slot = Inventory::Instance->SlotHolding("GateKey");
    ASSERT_TRUE(slot);
    ASSERT_TRUE(test::Click(engine, slot->gameObject()));

    // 9 "Open the gate" again, the arrow on its bolt from the yard.
    ASSERT_TRUE(WaitFor([](const Shown& s) { return s.phase == 9; }, 2)) << Where();
    ASSERT_EQ(Read().target, "FirstGateLock");
    ASSERT_TRUE(WalkTo(Read().at, 1.2f)) << Where();
    ASSERT_TRUE(LookRoundFor(Hud()._doorInteract, Read().at, 0.3f, "Bolt")) << Where();
    ASSERT_TRUE(Press(Hud()._doorInteract));

    // 10 "Look into the monitor room": after the arrow, wherever it leads; walking up the yard
    // the cut-scene comes, and after it 11 "Go back home".
    ASSERT_TRUE(WaitForText("TUTOR_LOOK_ROOM", 2)) << Where();
    for (int leg = 0; leg < 8 && Read().text == "TUTOR_LOOK_ROOM"; ++leg) {
        WalkTo(Read().at, 1.5f);
        engine.StepFrames(10);
    }
    ASSERT_TRUE(WaitForText("TUTOR_GO_HOME", 40)) << Where();
    EXPECT_EQ(Read().phase, 11);

    // Home: after the arrow, opening what stands in the way.
    for (int leg = 0; leg < 12 && !Read().finished; ++leg) {
        const Vector3 before = Player()->Position();
        WalkTo(Read().at, 1.2f, 1.0f);
        if (Read().target == "MyDoor" && (Player()->Position() - Read().at).Magnitude() < 2.5f) {
            LookAt(Read().at);
            Press(Hud()._myHomeDoor);
        } else if ((Player()->Position() - before).Magnitude() < 0.5f) {
            // Stuck: the gate. Its button on the leaf ahead.
            if (LookRoundFor(Hud()._doorInteract, Player()->Position() + Vector3(0, 0, 1.2f), 1.5f))
                Press(Hud()._doorInteract);
            engine.StepFrames(60);
        }
    }
    ASSERT_TRUE(Read().finished) << Where();
    EXPECT_TRUE(PreferenceFlags::GetBool(ConstNames::MAIN_TUTORIAL));
    PrintWhatItShowed();
    std::vector<int> phases;
    for (const std::string& l : EventTrace::Captured())
        if (Field(l, "event") == "tutorial_phase") phases.push_back(std::stoi(Field(l, "phase")));
    // Every step in order; leaving the yard in the last phase passes the window's step again
    // on its way to the home door, and the end is told with its phase.
    EXPECT_EQ(phases, (std::vector<int>{1, 3, 4, 5, 6, 7, 8, 9, 10, 11, 10, 11, 11}));

    // The officer sees from the next start of the level on: the game continued, the player
    // stands in the dangerous zone along the fence while the officer walks his beat.
    std::string err;
    ASSERT_TRUE(SceneManager::LoadSceneNow(engine, ConstNames::LEVEL_1, &err)) << err;
    engine.StepFrames(60 * 8);  // the night falls and puts him before his house
    if (AdsManagerNew* ads = AdsManagerNew::Instance.Get()) ads->CloseCard();
    CopController* officer = CopController::copController;
    ASSERT_TRUE(officer);
    EXPECT_GT(officer->wievDistance, 0) << "the tutorial is done: he sees";
    PlayerController* p = PlayerController::_playerController;
    p->node().SetPosition({-3, 0.8f, -15.2f});
    p->bodyCapsule->Refresh();
    EXPECT_TRUE(engine.StepUntil([&] { return officer->currentState == EnemyState::ChasePlayer; }, 60 * 40))
        << "never chased in the dangerous zone";
}

}  // namespace
