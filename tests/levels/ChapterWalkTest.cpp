// The chapters played by the player's own means: he walks (a driver steering his view and
// pushing the move stick), crouches and presses the HUD's buttons. Nothing calls
// FinishQuest. Each chapter runs from its first quest to its last, and one run goes from a new
// game to the end; each prints the quest events of the trace.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "game/enemies/CopController.h"
#include "game/enemies/EnemyController.h"
#include "game/flow/LoadingController.h"
#include "game/foundation/ConstNames.h"
#include "game/foundation/SceneController.h"
#include "game/foundation/SettingsMy.h"
#include "game/hud/UIElementsController.h"
#include "game/inventory/Inventory.h"
#include "game/inventory/UIInventorySlot.h"
#include "game/player/FirstPersonController.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerRaycaster.h"
#include "game/puzzle/Puzzle.h"
#include "game/puzzle_screen/GameController.h"
#include "game/puzzle_screen/PuzzleController.h"
#include "game/quests/QuestController.h"
#include "game/services/AdsManagerNew.h"
#include "game/weapons/MagazineGun.h"
#include "game/world/Doors.h"
#include "platform/core/Engine.h"
#include "platform/core/EventTrace.h"
#include "platform/core/Node.h"
#include "platform/core/Random.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/io/SceneManager.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "support/Keypad.h"
#include "support/LevelSession.h"
#include "support/PlayerWalk.h"
#include "support/PuzzleScript.h"
#include "support/UiClick.h"

using namespace qm;

namespace {

struct ChapterWalk : ::testing::Test {
    static constexpr int kNightAttempts = 12;
    test::LevelSession session;
    Engine engine;
    size_t capturesSeen_ = 0;
    std::string why_;  // where the last stretch of play stopped

    void SetUp() override {
        ASSERT_TRUE(session.prefsOpen);  // a new game: no saved quest
        // A run before this one may have left the game between scenes.
        SceneController::fromGame = SceneController::catchUp = false;
        SceneController::loadedLevelName.clear();
        SceneController::preSceneName.clear();
        Time::timeScale = 1;
        Random::InitState(1);  // every test from the same seed, as the app's --seed
        test::LevelSession::InstallSystems(engine);
        std::string err;
        EventTrace::Capture();
        ASSERT_TRUE(SceneManager::LoadSceneNow(engine, ConstNames::LEVEL_1, &err)) << err;
        engine.StepFrames(30);
    }
    void TearDown() override {
        Input::SetScriptedAxis("Vertical", 0);
        if (const char* dump = std::getenv("QM_WALK_TRACE")) {
            if (FILE* f = std::fopen(dump, "w")) {
                for (const std::string& l : EventTrace::Captured()) std::fprintf(f, "%s\n", l.c_str());
                std::fclose(f);
            }
        }
        EventTrace::Close();
    }

    Node* Player() { return PlayerController::_playerTransform.Get(); }
    UIElementsController& Hud() { return *UIElementsController::Instance.Get(); }
    int Quest() { return QuestController::ActiveQuestNumber(); }

    // Steers him to `to` (on the ground) at the given stick, his view along the way; false
    // when he does not get there in time.
    bool WalkTo(Vector3 to, float stick = 0.5f, float seconds = 30) {
        return test::WalkPlayerTo(engine, to, stick, seconds);
    }
    void LookAt(Vector3 p) {
        PlayerController::fpsController->TurnToward(p);
        engine.StepFrames(3);
    }
    // Presses a HUD button the way a finger does: only a shown, usable one answers.
    bool Press(const Ref<Button>& b) {
        if (!b || !b->gameObject()->ActiveInHierarchy() || !b->interactable) return false;
        b->onClick.Raise();
        return true;
    }
    std::string Dump() {
        if (!Player()) return "no player in the scene\n" + Trace();
        std::string out = "player at " + std::to_string(Player()->Position().x) + ", " +
                          std::to_string(Player()->Position().z) + " walker " +
                          std::to_string(PlayerController::fpsController->Enabled()) + " control off " +
                          std::to_string(PlayerController::_playerController->controlDisabled) + "\n";
        return out + Trace();
    }
    std::string Trace() {
        std::string out;
        for (const std::string& l : EventTrace::Captured())
            if (l.find("noise") == std::string::npos && l.find("interact_button") == std::string::npos)
                out += l + "\n";
        return out;
    }
    Vector3 At(const char* name) { return engine.Find(name, true)->node.Position(); }
    bool Traced(const char* event, const std::string& with = "") {
        for (const std::string& l : EventTrace::Captured())
            if (l.find(std::string("\"event\":\"") + event + "\"") != std::string::npos &&
                l.find(with) != std::string::npos)
                return true;
        return false;
    }
    bool GameOver() { return Traced("game_over", "\"stage\":\"panel\""); }
    // Lines holding `what` after the first holding `from` and before the next holding `to`.
    size_t Between(const std::string& from, const std::string& to, const std::string& what) {
        size_t n = 0;
        bool inside = false;
        for (const std::string& l : EventTrace::Captured()) {
            if (!inside) {
                inside = l.find(from) != std::string::npos;
                continue;
            }
            if (l.find(to) != std::string::npos) break;
            n += l.find(what) != std::string::npos;
        }
        return n;
    }
    // Looks at a pickup and presses the take button.
    bool Take(const char* name) {
        SceneObject* o = engine.Find(name, true);
        return o && Take(*o);
    }
    bool Take(SceneObject& o) {
        const std::string name = o.name;
        LookAt(o.node.Position());
        if (PlayerRaycaster::_findedItem.Get() != &o) return false;
        const bool pressed = Press(Hud()._pushPullButton);
        engine.StepFrames(2);
        return pressed && Inventory::Instance->SlotHolding(name);
    }
    // Taps the slot holding `name`: the item comes into the hand.
    bool FromSlot(const char* name) {
        UIInventorySlot* slot = Inventory::Instance->SlotHolding(name);
        if (!slot || !slot->Shown()) return false;
        slot->Tap();
        engine.StepFrames(2);
        SceneObject* held = PlayerController::_objInHands.Get();
        return held && held->name == name;
    }
    // Reads the note in view through the note button and closes the panel again.
    std::string ReadNote(const char* name) {
        LookAt(At(name));
        if (!Press(Hud()._noteButton)) return "";
        const std::string text = Hud().notePanelText->text;
        Press(Hud().closeNotePanel);
        return text;
    }
    // Turns his view onto the object: at its middle, or a little above or below it where
    // something else gets in the way from where he stands.
    bool LookOnto(const char* name) {
        SceneObject* o = engine.Find(name, true);
        for (float dy : {0.0f, 0.04f, -0.04f, 0.08f, -0.08f}) {
            LookAt(o->node.Position() + Vector3(0, dy, 0));
            if (PlayerRaycaster::_findedItem.Get() == o) return true;
        }
        return false;
    }
    // Opens the keypad at the lock in view and types the code on it.
    bool TypeCode(const char* lock, const std::string& code) {
        if (!LookOnto(lock)) return false;
        if (!Press(Hud()._doorInteract) || !Hud().codeLockPanel->ActiveSelf()) return false;
        test::TypeOnKeypad(code);
        engine.StepFrames(2);
        return !Hud().codeLockPanel->ActiveSelf();
    }
    // Looks at the door's leaf and presses the door button until it stands open.
    bool OpenDoor(const char* name) {
        Doors* door = engine.Find(name, true)->GetComponent<Doors>();
        LookAt(door->node().Position() + door->node().TransformDirection({0.7f, 1.0f, 0}));
        if (!Press(Hud()._doorInteract)) return false;
        const bool open = engine.StepUntil([door] { return door->opened; }, 120);
        engine.StepFrames(90);  // the leaf swings
        return open;
    }
    // Clears the puzzle screen's board with one finger, the way it is solved.
    bool SolvePuzzle() {
        PuzzleController* puzzle = PuzzleController::Instance.Get();
        if (!puzzle || !puzzle->IsOpen()) return false;
        engine.Step();
        GameController* gc = GameController::GameControllerObj.Get();
        const std::vector<Board> path = Puzzle::FindSolutionBFS(GameController::GameBoard)->ToArray();
        std::string err;
        if (!InputSystem::Get()->LoadScript(test::PuzzleScriptFor(path, *gc), &err, "walk")) return false;
        return engine.StepUntil([&] { return !puzzle->IsOpen(); }, int(path.size()) * 2 * 60 + 600);
    }
    // Waits (out of sight) until the neighbour's round has taken him upstairs or out into his
    // back garden, the longest ways from the hall.
    bool WaitForNeighbourAtTheBack(float seconds = 240) {
        return engine.StepUntil(
            [&] {
                EnemyController* n = EnemyController::Instance;
                if (!n) return true;  // the scene went (a capture): the next step says so
                const Vector3 at = n->node().Position();
                const bool upstairs = at.y > 2.9f && at.x < 4.2f;  // off the stairs, on the upper floor
                return (upstairs || at.z > 36.5f) && n->_state != EnemyState::ChasePlayer;
            },
            int(seconds * 60));
    }
    // Records where a stretch of play stopped; false, for returning.
    bool Why(const char* where) {
        why_ = where;
        return false;
    }
    // Captures not yet answered by a restart.
    bool Caught() const { return CountTraced("player_caught") > capturesSeen_; }
    size_t CountTraced(const char* event) const {
        size_t n = 0;
        for (const std::string& l : EventTrace::Captured())
            if (l.find(std::string("\"event\":\"") + event + "\"") != std::string::npos) ++n;
        return n;
    }
    // Caught: the revival pop-up runs out (he does not pay), the level restarts through the
    // loading screen, which he taps, and the night falls again at the saved quest.
    bool RestartAfterCapture() {
        capturesSeen_ = CountTraced("player_caught");
        if (!TapThroughTheLoadingScreen(ConstNames::LEVEL_1)) return false;
        NightFalls();
        return true;
    }
    // The loading screen holds until he taps it; adverts on the way are closed.
    bool TapThroughTheLoadingScreen(const char* level) {
        auto tapOffered = [&] {
            if (AdsManagerNew* ads = AdsManagerNew::Instance.Get())
                if (ads->Showing() != AdsManagerNew::Card::None) ads->CloseCard();
            auto* lc = engine.FindObjectOfType<LoadingController>();
            return lc && lc->asyncOperatopn && lc->tapPanel && lc->tapPanel->ActiveSelf();
        };
        if (!engine.StepUntil(tapOffered, 60 * 60)) return false;
        engine.StepFrames(30);
        if (!test::Click(engine, engine.Find("TapPanel"))) return false;
        if (!engine.StepUntil([&] { return engine.ActiveScene().name == level && Player(); }, 600))
            return false;
        // The level's opening card (or the one kept from the way through the loading screen).
        engine.StepFrames(2);
        if (AdsManagerNew* ads = AdsManagerNew::Instance.Get())
            if (ads->Showing() != AdsManagerNew::Card::None) ads->CloseCard();
        return true;
    }
    // The curtain, the night, his night place, an advert card closed with its button.
    void NightFalls() {
        engine.StepFrames(60 * 8);
        if (AdsManagerNew* ads = AdsManagerNew::Instance.Get()) ads->CloseCard();
        engine.StepFrames(2);
    }
    // The officer east of the gate walking east (his back to the hole), blind, or not there.
    bool WaitForTheOfficerAway() {
        SceneObject* officer = engine.Find("Officer");
        auto* cop = officer ? officer->GetComponent<CopController>() : nullptr;
        if (!cop || cop->wievDistance == 0) return true;
        Vector3 last = officer->node.Position();
        return engine.StepUntil(
            [&] {
                const Vector3 at = officer->node.Position();
                const bool eastward = at.x - last.x > 0.001f;
                last = at;
                return at.x > 4 && eastward;
            },
            60 * 60);
    }
    // From his house at night into the neighbour's: a battery from his porch for the shocker,
    // under the fence again, a wait by it for the neighbour's round to take him to the back
    // of his house, and in by the front door. False when he is caught on the way.
    bool EnterTheHouse() {
        SceneObject* porchBattery = engine.FindByPath("/Level/Yard/PorchItems/Battery");
        const bool porch = porchBattery && porchBattery->ActiveInHierarchy();
        if (!ShockerLoaded() && !Inventory::Instance->SlotHolding("Battery") && porch) {
            if (!WalkTo({-1.8f, 0, -32.6f}) || !Take(*porchBattery)) return Why("the porch's battery");
        }
        // Once the main tutorial is done the officer sees: the hole lies in his dangerous zone,
        // so he crosses it while the officer walks off east with his back to it.
        if (!WalkTo({-11.25f, 0, -20.0f}) || !WaitForTheOfficerAway()) return Why("waiting for the officer");
        if (!WalkTo({-11.25f, 0, -15.2f}) || !Press(Hud()._sitBtn)) return Why("to the hole");
        if (!WalkTo({-11.25f, 0, -12.3f}, 0.5f, 15)) return Why("through the hole");
        if (!Press(Hud()._sitBtn)) return Why("standing up");
        if (!ShockerLoaded() && !Inventory::Instance->SlotHolding("Battery")) {
            // The porch's battery went into the shocker on an earlier night: the shed's.
            if (!WalkTo({-16.3f, 0, -2.0f}) || !WalkTo({-16.3f, 0, 2.0f}) || !Take("Battery"))
                return Why("the shed's battery");
        }
        // Up the yard to the porch's west end, beside the bushes and out of the porch camera's
        // watch; there he waits for the neighbour's round to take him upstairs or out at the
        // back, and slips in.
        if (!WalkTo({-5, 0, 15}) || !WalkTo({-3.9f, 0, 21.0f}) || !WalkTo({-3.9f, 0, 22.8f}))
            return Why("up the yard");
        if (!WaitForNeighbourAtTheBack() || Caught()) return Why("waiting by the porch");
        if (!WalkTo({-1.8f, 0, 22.4f}) || !WalkTo({0, 0, 22.6f})) return Why("to the door");
        if (!OpenDoor("Door1")) return Why("the front door");
        return WalkTo({0.3f, 0, 26.6f}) && !Caught();
    }
    bool ShockerLoaded() {
        SceneObject* shocker =
            Inventory::Instance->SlotHolding("Shocker") ? engine.Find("Shocker", true) : nullptr;
        auto* gun = shocker ? shocker->GetComponent<MagazineGun>() : nullptr;
        return gun && gun->Shots() > 0;
    }
    // Quest 6: the shocker from the hall table into the hand; its first press loads the
    // battery, the second fires at the monitor room's electronic lock, and in he goes.
    bool OpenTheMonitorRoom() {
        if (!Inventory::Instance->SlotHolding("Shocker")) {
            if (!WalkTo({2.45f, 0, 26.7f}) || !Take("Shocker")) return Why("taking the shocker");
        }
        if (!FromSlot("Shocker") || !WalkTo({-1.5f, 0, 33.4f})) return Why("to the monitor room's lock");
        const size_t unlocks = CountTraced("unlock");
        for (int press = 0; press < 3 && CountTraced("unlock") == unlocks; ++press) {
            // An empty magazine takes a battery on the first press (a second to load); a loaded
            // one fires.
            LookAt(At("MonitorLock"));
            if (!Press(Hud()._fireButton)) return Why("the shocker's fire button");
            engine.StepUntil([&] { return CountTraced("unlock") > unlocks; }, 75);
        }
        if (CountTraced("unlock") == unlocks) return Why("the lock holds");
        engine.StepFrames(60);  // the broken lock drops off
        if (!WalkTo({-1.6f, 0, 33.4f}) || !OpenDoor("MonitorRoomDoor")) return Why("the monitor room's door");
        if (!WalkTo({-2.2f, 0, 33.0f})) return Why("into the monitor room's doorway");
        if (!WalkTo({-5.0f, 0, 33.0f})) return Why("into the monitor room");
        return !Caught();
    }
    // Quest 7: the code on the hall table's note, the keypad, the cellar room and its door
    // down, which loads the basement.
    bool DownTheCellar() {
        if (Player()->Position().x < -3 && (!WalkTo({-2.2f, 0, 33.0f})))
            return Why("out of the monitor room");
        if (!WalkTo({2.75f, 0, 26.7f})) return Why("to the hall table");
        const std::string code = ReadNote("CodeNote");
        if (code.size() != 4u || !WalkTo({-1.9f, 0, 25.9f})) return Why("the note, to the keypad");
        if (!TypeCode("CodeLock", code) || !OpenDoor("CodeLockDoor")) return Why("the keypad's door");
        if (!WalkTo({-2.0f, 0, 26.25f}) || !WalkTo({-6.6f, 0, 26.25f})) return Why("into the cellar room");
        Doors* cellar = engine.Find("CellarDoor", true)->GetComponent<Doors>();
        LookAt(cellar->node().Position() + cellar->node().TransformDirection({0.7f, 1.0f, 0}));
        // The basement draws the neighbour's visits as it opens: from the seed a game continued
        // there starts with, however the night went, so the one-run walk meets the basement the
        // chapter-3 walk does.
        Random::InitState(1);
        if (!Press(Hud()._doorInteract)) return Why("the cellar door");
        if (!TapThroughTheLoadingScreen(ConstNames::LEVEL_2)) return Why("down to the basement");
        return engine.StepUntil([&] { return Quest() == 8; }, 60);
    }
    // Chapter 2 from the night's fall to the basement, as a player plays it: caught, he lets
    // the level restart at the saved quest and goes on from his house.
    void PlayChapterTwo() {
        for (int attempt = 0; attempt < kNightAttempts && Quest() != 8; ++attempt) {
            if (attempt > 0) {
                ASSERT_TRUE(RestartAfterCapture()) << "no restart after capture " << attempt;
            }
            std::printf("night attempt %d at quest %d\n", attempt + 1, Quest());
            const bool done = EnterTheHouse() && (Quest() != 6 || OpenTheMonitorRoom()) && DownTheCellar();
            if (done) break;
            if (Player())
                std::printf("  stopped (%s) at %.1f %.1f walker %d control off %d\n", why_.c_str(),
                            Player()->Position().x, Player()->Position().z,
                            int(PlayerController::fpsController->Enabled()),
                            int(PlayerController::_playerController->controlDisabled));
            why_.clear();
            engine.StepUntil([&] { return Caught(); }, 60 * 20);  // a chase under way ends in a capture
            ASSERT_TRUE(Caught()) << "stuck at quest " << Quest() << " (" << why_ << "), not caught\n"
                                  << Dump();
        }
        ASSERT_EQ(Quest(), 8) << "still at quest " << Quest() << " after " << kNightAttempts << " nights";
    }
    // Chapter 1, from a new game to the home door at the day's end.
    void PlayChapterOne() {
        ASSERT_EQ(Quest(), 0);
        // Quest 0: he tries the gate's padlock from the street; the gate is bolted from inside.
        ASSERT_TRUE(WalkTo({2.0f, 0, -15.0f}));
        LookAt(At("GateLock"));
        ASSERT_EQ(PlayerRaycaster::_findedItem.Get(), engine.Find("GateLock"));
        ASSERT_TRUE(Press(Hud()._doorInteract));
        ASSERT_EQ(Quest(), 1);
        EXPECT_TRUE(engine.Find("Gate")->GetComponent<Doors>()->boltLocked)
            << "the padlock holds without its key";

        // Quest 1: the hole under the fence by the loose boards; crouched, he fits through.
        ASSERT_TRUE(WalkTo({-11.25f, 0, -15.2f}));
        ASSERT_TRUE(Press(Hud()._sitBtn));
        ASSERT_TRUE(WalkTo({-11.25f, 0, -12.3f}, 0.5f, 15))
            << "stuck in the hole at z " << Player()->Position().z;
        ASSERT_EQ(Quest(), 2);
        ASSERT_TRUE(Press(Hud()._sitBtn));

        // Quest 2: up the yard to the cut-scene; it ends on its own, and quest 3 begins.
        ASSERT_TRUE(WalkTo({-6, 0, -6}));
        ASSERT_TRUE(WalkTo({0, 0, -2.5f}));
        Input::SetScriptedAxis("Vertical", 0.5f);  // on into the volume; the cut-scene takes over
        // The main tutorial, before its home-door step, starts quest 3 at the cut-scene's end and
        // the cut-scene finishes it: quest 4 (home) follows at once.
        ASSERT_TRUE(engine.StepUntil([&] { return Quest() >= 3; }, 60 * 40)) << "the cut-scene never ended";
        Input::SetScriptedAxis("Vertical", 0);

        // Quest 3: he runs back to the gate, slides its bolt from the yard side and is out.
        ASSERT_TRUE(WalkTo({1.4f, 0, -12.4f}, 1));  // clear of the gate's swing
        LookAt(At("FirstGateLock"));
        ASSERT_EQ(PlayerRaycaster::_findedItem.Get(), engine.Find("FirstGateLock"));
        ASSERT_TRUE(Press(Hud()._doorInteract));
        engine.StepFrames(2);
        ASSERT_EQ(Quest(), 4);
        LookAt(At("Gate") + Vector3(1.5f, 1.0f, 0));
        ASSERT_TRUE(Press(Hud()._doorInteract));
        engine.StepUntil([&] { return engine.Find("Gate")->GetComponent<Doors>()->opened; }, 120);

        // Quest 4: home, and the home door's button ends the day.
        ASSERT_TRUE(WalkTo({0, 0, -16.5f}, 1)) << Dump();
        ASSERT_TRUE(WalkTo({0, 0, -34.6f}, 1));
        LookAt(At("MyDoor"));
        ASSERT_TRUE(Press(Hud()._myHomeDoor)) << "the home-door button is not offered";
        EXPECT_EQ(Quest(), 5);
        EXPECT_EQ(PlayerPrefs::GetInt(ConstNames::CURRENT_CHAPTER), 2);
    }
    // Quests 8 and 9 in the basement: the gate he keeps shut, then the valve its quest shows on
    // the shelf.
    void TheGateAndItsValve() {
        ASSERT_EQ(Quest(), 8);
        EXPECT_FALSE(engine.Find("Water Valve", true)->ActiveSelf()) << "the valve shows before its quest";
        ASSERT_TRUE(WalkTo({2.6f, 0, 2.0f}));
        ASSERT_TRUE(WalkTo({3, 0, 4.3f}));
        ASSERT_EQ(Quest(), 9);
        ASSERT_TRUE(WalkTo({4.3f, 0, 0}));
        ASSERT_TRUE(Take("Water Valve"));
        ASSERT_EQ(Quest(), 10) << Dump();
    }
    // In front of the keypad door, its code read from the crate's note (come down the cellar
    // stairs he finds this lock already open).
    void ToTheKeypadDoor() {
        ASSERT_TRUE(WalkTo({-3.6f, 0, 0.4f}));
        if (engine.Find("BasementCodeLock")) {
            const std::string code = ReadNote("BasementCodeNote");
            ASSERT_EQ(code.size(), 4u) << Dump();
            ASSERT_TRUE(WalkTo({-2.5f, 0, 4.8f}));
            ASSERT_TRUE(TypeCode("BasementCodeLock", code));
        } else {
            ASSERT_TRUE(WalkTo({-2.5f, 0, 4.8f}));
        }
    }
    // From the keypad door across the basement to the pipe gate: the valve fitted and turned,
    // into the water room behind it, and the turret's button on its wall.
    void ToTheTurretsButton() {
        ASSERT_TRUE(WalkTo({3.0f, 0, 4.7f}));
        ASSERT_TRUE(FromSlot("Water Valve"));
        LookAt(At("GateBars"));  // the bars stand for their gate
        ASSERT_EQ(PlayerRaycaster::_findedItem.Get(), engine.Find("PipeGate")) << Dump();
        ASSERT_TRUE(Press(Hud()._doorInteract));
        ASSERT_TRUE(Traced("valve", "\"installed\":true")) << Dump();
        LookAt(At("GateBars"));  // the fitted valve turns
        ASSERT_TRUE(Press(Hud()._doorInteract));
        engine.StepFrames(60 * 3);  // the bars rise
        ASSERT_TRUE(Traced("door_move", "\"name\":\"PipeGate\"")) << Dump();
        ASSERT_TRUE(WalkTo({3.0f, 0, 6.6f})) << Dump();
        ASSERT_TRUE(WalkTo({2.3f, 0, 7.1f})) << Dump();
        LookAt(At("LabTurretButton"));
        ASSERT_EQ(PlayerRaycaster::_findedItem.Get(), engine.Find("LabTurretButton"));
        ASSERT_TRUE(Press(Hud()._doorInteract));
        ASSERT_TRUE(Traced("turret_switch", "\"on\":false"));
        ASSERT_TRUE(WalkTo({3.0f, 0, 5.2f})) << Dump();
    }
    // Quest 10 on from the turret's button: through the keypad door into the laboratory, the
    // cutters and the green card from the table, across to its middle.
    void AcrossTheLaboratory() {
        ASSERT_TRUE(WalkTo({-2.5f, 0, 4.8f}));
        ASSERT_TRUE(OpenDoor("BasementCodeDoor"));
        ASSERT_TRUE(WalkTo({-3.0f, 0, 5.2f}));
        ASSERT_TRUE(WalkTo({-3.0f, 0, 7.4f})) << Dump();
        ASSERT_TRUE(WalkTo({-1.2f, 0, 9.9f}));
        ASSERT_TRUE(Take("Nippers"));  // for the field later
        ASSERT_TRUE(WalkTo({0.9f, 0, 10.0f}));
        ASSERT_TRUE(Take("Card Green"));  // for the store room
        ASSERT_TRUE(WalkTo({-1.6f, 0, 10.0f}));
        ASSERT_TRUE(WalkTo({-1.6f, 0, 14.5f})) << Dump();
        ASSERT_EQ(Quest(), 11) << Dump();
    }
    // Quest 11: the green card opens the store room, where the alien key lies.
    void TheKeyFromTheStoreRoom() {
        ASSERT_TRUE(WalkTo({-4.9f, 0, 10.1f})) << Dump();
        ASSERT_TRUE(FromSlot("Card Green"));
        LookAt(At("CardReaderGreen"));
        ASSERT_TRUE(Press(Hud()._doorInteract));
        ASSERT_TRUE(Traced("unlock", "card_reader")) << Dump();
        ASSERT_TRUE(WalkTo({-4.9f, 0, 8.9f})) << Dump();
        ASSERT_TRUE(OpenDoor("LabStoreDoor")) << Dump();
        ASSERT_TRUE(WalkTo({-5.0f, 0, 8.6f})) << Dump();  // round the open leaf
        ASSERT_TRUE(WalkTo({-8.0f, 0, 8.6f})) << Dump();
        ASSERT_TRUE(WalkTo({-8.4f, 0, 7.6f})) << Dump();
        ASSERT_TRUE(Take("AlienKey")) << Dump();
        ASSERT_TRUE(WalkTo({-8.0f, 0, 8.6f})) << Dump();
        ASSERT_TRUE(WalkTo({-5.0f, 0, 8.6f})) << Dump();
        ASSERT_TRUE(WalkTo({-4.0f, 0, 13.0f})) << Dump();
    }
    // Quests 8 to 10: the pipe gate and its valve, the turret's button behind it, the keypad
    // door, then across the laboratory past the switched-off turret.
    void IntoTheLaboratory() {
        TheGateAndItsValve();
        if (HasFatalFailure()) return;
        ToTheKeypadDoor();
        if (HasFatalFailure()) return;
        ToTheTurretsButton();
        if (HasFatalFailure()) return;
        AcrossTheLaboratory();
    }
    // Chapter 3, from the basement's first frames to the game's end in the portal.
    void PlayChapterThree() {
        ASSERT_EQ(Quest(), 8);
        EXPECT_EQ(PlayerPrefs::GetInt(ConstNames::CURRENT_CHAPTER), 3);
        IntoTheLaboratory();
        if (HasFatalFailure()) return;
        TheKeyFromTheStoreRoom();
        if (HasFatalFailure()) return;

        // Quest 11: the key out of its slot and held to the laboratory's panel; the puzzle.
        ASSERT_TRUE(WalkTo({9.0f, 0, 13.0f}));
        ASSERT_TRUE(FromSlot("AlienKey"));
        LookAt(At("LabPanel"));
        ASSERT_TRUE(Press(Hud()._doorInteract));
        ASSERT_TRUE(SolvePuzzle());
        ASSERT_EQ(Quest(), 12) << Dump();
        EXPECT_EQ(
            Between("\"puzzle_screen\",\"shown\":true", "\"puzzle_screen\",\"shown\":false", "Sighting"), 0u)
            << "a guard found him while he sat at the puzzle";

        // Quest 12: the switch raises the stairs, and up they go to the gallery.
        ASSERT_TRUE(WalkTo({6.0f, 0, 15.0f}));
        ASSERT_TRUE(WalkTo({-4.8f, 0, 12.3f})) << Dump();
        LookAt(At("StairsSwitch"));
        ASSERT_EQ(PlayerRaycaster::_findedItem.Get(), engine.Find("StairsSwitch"));
        ASSERT_TRUE(Press(Hud()._doorInteract));
        engine.StepFrames(60 * 4);
        ASSERT_TRUE(WalkTo({-3.0f, 0, 10.6f})) << Dump();
        ASSERT_TRUE(WalkTo({-3.0f, 0, 17.5f})) << Dump();
        ASSERT_EQ(Quest(), 13) << Dump();

        // Quest 13: the levers lower the barrier before the field (he tries them until it goes:
        // three levers, every setting in turn), then the cutters at the field's panel.
        ASSERT_TRUE(WalkTo({0, 0, 21.0f}));
        SceneObject* barrier = engine.Find("LeverBarrier", true);
        for (int lever : {0, 1, 0, 2, 0, 1, 0}) {
            if (!barrier->ActiveSelf()) break;
            const std::string name = "Lever" + std::to_string(lever + 1);
            LookAt(At(name.c_str()));
            ASSERT_EQ(PlayerRaycaster::_findedItem.Get(), engine.Find(name)) << name;
            ASSERT_TRUE(Press(Hud()._doorInteract));
            engine.StepFrames(60);
        }
        ASSERT_FALSE(barrier->ActiveSelf()) << "no setting of the levers lowers the barrier";
        ASSERT_TRUE(WalkTo({-6.0f, 0, 21.0f})) << Dump();
        ASSERT_TRUE(FromSlot("Nippers"));
        LookAt(At("FieldPanel"));
        ASSERT_TRUE(Press(Hud()._doorInteract));
        engine.StepFrames(10);
        ASSERT_EQ(Quest(), 14) << Dump();

        // Quest 14: the activated key powers the portal, and in he steps.
        ASSERT_TRUE(FromSlot("AlienKeyActivated"));
        ASSERT_TRUE(WalkTo({-8.4f, 0, 21.0f})) << Dump();
        LookAt(At("PortalSwitch"));
        ASSERT_TRUE(Press(Hud()._doorInteract));
        engine.StepFrames(60);
        ASSERT_TRUE(engine.Find("PortalTrigger", true)->ActiveSelf());
        WalkTo({-9.2f, 0, 19.0f}, 0.5f, 10);  // the portal takes his controls as he steps in
        ASSERT_TRUE(Traced("quest_kind", "portal_entered")) << Dump();
        ASSERT_TRUE(engine.StepUntil([&] { return GameOver(); }, 60 * 20)) << Dump();
    }
    // Where the player's ears were in each frame, for the table of what he heard.
    std::map<int, Vector3> ears_;
    void ListenAlong() {
        SettingsMy::Sounds(true);
        engine.SetPhaseObserver([this](const char*) {
            if (Node* p = Player()) ears_[Time::frameCount] = p->Position();
        });
    }
    // The world's sounds of the run as a table: a row per sound, a source's run of steps on
    // one clip kind (surface and gait) folded into one row with the distances it went from
    // and to, the gain the player's ears got and how muffled it was.
    void PrintSoundTable() {
        engine.SetPhaseObserver(nullptr);
        struct Row {
            int from = 0, to = 0, count = 0;
            std::string clip, source;
            float near = 0, far = 0, first = 0, last = 0;
            float gainFirst = 0, gainLast = 0, muffleLow = 0, muffleHigh = 0;
        };
        std::vector<Row> rows;
        for (const std::string& l : EventTrace::Captured()) {
            if (l.find("\"event\":\"sound\"") == std::string::npos) continue;
            auto field = [&](const char* name) {
                const size_t at = l.find(std::string("\"") + name + "\":\"") + std::string(name).size() + 4;
                return l.substr(at, l.find('"', at) - at);
            };
            int frame = 0;
            Vector3 pos;
            std::sscanf(l.c_str(), "{\"frame\":%d", &frame);
            const size_t p = l.find("\"position\":[");
            if (p == std::string::npos ||
                std::sscanf(l.c_str() + p + 12, "%f,%f,%f", &pos.x, &pos.y, &pos.z) != 3)
                continue;
            auto ear = ears_.upper_bound(frame);
            if (ear == ears_.begin()) continue;
            const float d = Vector3::Distance(pos, std::prev(ear)->second);
            std::string clip = field("clip");
            const bool step = clip.find("Steps/") != std::string::npos;
            if (step) clip = clip.substr(0, clip.size() - 1);  // the variants fold together
            const std::string source = field("source");
            float gain = 0, muffle = 0;
            if (const size_t g = l.find("\"gain\":"); g != std::string::npos)
                std::sscanf(l.c_str() + g + 7, "%f", &gain);
            if (const size_t o = l.find("\"occlusion\":"); o != std::string::npos)
                std::sscanf(l.c_str() + o + 12, "%f", &muffle);
            if (step && !rows.empty() && rows.back().source == source && rows.back().clip == clip) {
                Row& r = rows.back();
                r.to = frame;
                ++r.count;
                r.near = std::min(r.near, d);
                r.far = std::max(r.far, d);
                r.last = d;
                r.gainLast = gain;
                r.muffleLow = std::min(r.muffleLow, muffle);
                r.muffleHigh = std::max(r.muffleHigh, muffle);
                continue;
            }
            rows.push_back({frame, frame, 1, clip, source, d, d, d, d, gain, gain, muffle, muffle});
        }
        std::printf(
            "| frames | clip | source | count | distance first -> last (min..max) | gain heard first -> last "
            "| "
            "muffled |\n|---|---|---|---|---|---|---|\n");
        for (const Row& r : rows)
            std::printf("| %d..%d | %s | %s | %d | %.1f -> %.1f (%.1f..%.1f) | %.3f -> %.3f | %.2f..%.2f |\n",
                        r.from, r.to, r.clip.c_str(), r.source.c_str(), r.count, r.first, r.last, r.near,
                        r.far, r.gainFirst, r.gainLast, r.muffleLow, r.muffleHigh);
    }
    void PrintQuestEvents(int first, int last) {
        std::vector<std::string> quests;
        for (const std::string& l : EventTrace::Captured())
            if (l.find("\"event\":\"quest_") != std::string::npos ||
                l.find("\"event\":\"chapter_start\"") != std::string::npos ||
                l.find("\"event\":\"game_over\"") != std::string::npos)
                quests.push_back(l);
        for (const std::string& l : quests) std::printf("%s\n", l.c_str());
        for (int q = first; q <= last; ++q) {
            const std::string start = "\"event\":\"quest_start\",\"quest\":" + std::to_string(q) + ",";
            bool seen = false;
            for (const std::string& l : quests) seen = seen || l.find(start) != std::string::npos;
            EXPECT_TRUE(seen) << "quest " << q << " never started";
        }
    }
};

TEST_F(ChapterWalk, FromTheStreetIntoTheYardTheCutSceneTheEscapeAndHome) {
    ListenAlong();
    PlayChapterOne();
    PrintQuestEvents(0, 4);
    PrintSoundTable();
    // He is heard: the neighbour's running steps as he comes out for him, the officer's beat.
    auto stepped = [](const char* who, const char* gait) {
        for (const std::string& l : EventTrace::Captured())
            if (l.find("\"clip\":\"Sounds/Steps/") != std::string::npos &&
                l.find(gait) != std::string::npos &&
                l.find(std::string("\"source\":\"") + who + "\"") != std::string::npos)
                return true;
        return false;
    };
    EXPECT_TRUE(stepped("Neighbour", "Run")) << "no running steps of the neighbour";
    EXPECT_TRUE(stepped("Officer", "Walk")) << "no steps of the officer";
}

// Chapter 2 from the day's end to the cellar: the home door ends the day and night falls
// (quest 5: into the neighbour's house), the shocker opens the monitor room (6), the hall's
// note gives the keypad's code and the cellar door leads down (7) into "Level_2".
TEST_F(ChapterWalk, AtNightIntoTheHouseTheMonitorRoomAndDownTheCellar) {
    QuestController& quests = *QuestController::Instance.Get();
    // The day's end as the home door leaves it: quest 4 finished, chapter 2 begun.
    PlayerPrefs::SetInt(ConstNames::CURRENT_QUEST, 4);
    quests.InitQuestStart();
    ASSERT_TRUE(WalkTo({0, 0, -34.6f}));
    LookAt(At("MyDoor"));
    ASSERT_TRUE(Press(Hud()._myHomeDoor));
    ASSERT_EQ(Quest(), 5);
    NightFalls();
    ASSERT_TRUE(engine.Find("Gate")->GetComponent<Doors>()->boltLocked);
    ASSERT_TRUE(Traced("enemy_trap", "\"point\":0")) << Dump();
    PlayChapterTwo();
    EXPECT_EQ(engine.ActiveScene().name, ConstNames::LEVEL_2);
    PrintQuestEvents(5, 8);
}

// Chapter 3 from the basement to the portal: the pipe gate and its valve, the keypad door
// and the turret's button, the alien key through its puzzle, the stairs to the gallery, the
// levers, the cutters at the field's panel and the key at the portal's switch.
TEST_F(ChapterWalk, FromTheBasementThroughTheLaboratoryIntoThePortal) {
    std::string err;
    ASSERT_TRUE(SceneManager::LoadSceneNow(engine, ConstNames::LEVEL_2, &err)) << err;
    EventTrace::Capture();
    engine.StepFrames(30);
    PlayChapterThree();
    if (HasFatalFailure()) return;
    PrintQuestEvents(8, 14);
    // From the portal on the game is over: two minutes behind the panel, nothing but the end's
    // own stages happen (no guard, no neighbour, no pop-up, no quest timer): the last quest's
    // finish and the curtain's chapter-end report, the neighbour's cheer at the curtain, the
    // film, the panel and its menu music.
    engine.StepFrames(120 * 60);
    std::string portalFrame;  // the frame's field of the portal's line
    for (const std::string& l : EventTrace::Captured()) {
        const bool theEnds =
            l.find("\"event\":\"game_over\"") != std::string::npos ||
            l.find("\"event\":\"music\",\"state\":\"Menu\"") != std::string::npos ||
            l.find(" : level : lv_3 : finish") != std::string::npos ||
            l.find("\"event\":\"quest_finish\",\"quest\":14") != std::string::npos ||
            l.find("\"id\":\"finished quest: 14\"") != std::string::npos ||
            (l.find("\"state\":\"Idle\"") != std::string::npos && l.rfind(portalFrame, 0) == 0);
        EXPECT_TRUE(portalFrame.empty() || theEnds) << "behind the end: " << l;
        if (portalFrame.empty() && l.find("portal_entered") != std::string::npos)
            portalFrame = l.substr(0, l.find(','));
    }
}

// The laboratory's turret guards the way in, not its own switch: from the keypad door he
// goes back across the basement to the pipe gate, fits the valve, switches the turret off in
// the water room and crosses the laboratory, and no shot is fired at him.
TEST_F(ChapterWalk, FromTheKeypadDoorToTheTurretsButtonUnfrozen) {
    std::string err;
    ASSERT_TRUE(SceneManager::LoadSceneNow(engine, ConstNames::LEVEL_2, &err)) << err;
    EventTrace::Capture();
    engine.StepFrames(30);
    IntoTheLaboratory();
    if (HasFatalFailure()) return;
    EXPECT_FALSE(Traced("turret_fire")) << Dump();
    EXPECT_FALSE(Traced("freeze_start")) << Dump();
}

// With the turret left on, a player who walks from the keypad door straight at it is shot and
// frozen.
TEST_F(ChapterWalk, TheTurretFreezesAPlayerWhoWalksStraightAtIt) {
    std::string err;
    ASSERT_TRUE(SceneManager::LoadSceneNow(engine, ConstNames::LEVEL_2, &err)) << err;
    EventTrace::Capture();
    engine.StepFrames(30);
    ToTheKeypadDoor();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(OpenDoor("BasementCodeDoor"));
    ASSERT_TRUE(WalkTo({-3.0f, 0, 5.2f}));
    ASSERT_TRUE(WalkTo({-3.0f, 0, 7.4f}));
    WalkTo(At("LabTurret"), 0.5f, 10);  // a shot stops him on the way
    EXPECT_TRUE(Traced("turret_fire")) << Dump();
    EXPECT_TRUE(Traced("freeze_start", "\"duration\":8")) << Dump();
}

// A new game to the end in one run: the day, the night with its captures and restarts, down
// the cellar into the second level, and through the laboratory into the portal.
TEST_F(ChapterWalk, FromANewGameToTheEndInOneRun) {
    PlayChapterOne();
    if (HasFatalFailure()) return;
    NightFalls();
    PlayChapterTwo();
    if (HasFatalFailure()) return;
    engine.StepFrames(30);
    PlayChapterThree();
    PrintQuestEvents(0, 14);
}

}  // namespace
