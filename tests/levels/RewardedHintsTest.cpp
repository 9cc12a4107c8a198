// The rewarded hints on the shipped levels: who pays for a hint (an advert, or the first one
// after chapter 1 for free), what it points at in the monitor room's padlock ladder and among
// the ways into the house, what the basement's hint line says, and for a stuck player at
// every quest's start an object he can reach and use.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/enemies/Turrel.h"
#include "game/foundation/ConstNames.h"
#include "game/foundation/Localization.h"
#include "game/foundation/MyConstants.h"
#include "game/foundation/PlayerData.h"
#include "game/foundation/PreferenceFlags.h"
#include "game/foundation/SceneController.h"
#include "game/hints/AdHintsController.h"
#include "game/hud/UIElementsController.h"
#include "game/inventory/Inventory.h"
#include "game/inventory/InventoryItem.h"
#include "game/player/FirstPersonController.h"
#include "game/player/PlayerController.h"
#include "game/quests/QuestController.h"
#include "game/quests/TutorialArrow.h"
#include "game/quests/TutorialHighlight.h"
#include "game/services/AdsManagerNew.h"
#include "game/world/DoorVertical.h"
#include "game/world/Doors.h"
#include "game/world/LockHelper.h"
#include "game/world/MapObj.h"
#include "game/world/PortalBtn.h"
#include "game/world/RandomLeverage.h"
#include "game/world/TheNote.h"
#include "platform/core/Engine.h"
#include "platform/core/EventTrace.h"
#include "platform/core/Node.h"
#include "platform/core/Random.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/io/SceneManager.h"
#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavMeshHit.h"
#include "platform/navigation/NavMeshPath.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "support/LevelLoad.h"
#include "support/LevelSession.h"
#include "support/UiClick.h"

using namespace qm;

namespace {

// Shared fixture for the hint tests: load a level, ask for a hint, then judge it by the
// controllers' state and the captured event trace. The session is declared before the engine, so
// it is built first and destroyed last, after the engine has gone.
struct HintsOnLevel : ::testing::Test {
    test::LevelSession session;
    Engine engine;

    // These settings are static and outlive a test, so each test puts them back before loading.
    // The fixed random seed makes runs repeatable, and the trace must be capturing before any
    // level loads because Count reads from it.
    void SetUp() override {
        ASSERT_TRUE(session.prefsOpen);
        SceneController::fromGame = SceneController::catchUp = false;
        SceneController::loadedLevelName.clear();
        SceneController::preSceneName.clear();
        // Start from a state other than Hint, so that a Hint state seen later was set during the
        // test itself.
        AdsManagerNew::rewardedState = RewardedState::Shop;
        Time::timeScale = 1;
        Random::InitState(1);
        EventTrace::Capture();
    }
    void TearDown() override { EventTrace::Close(); }

    // A failed ASSERT leaves just this helper, not the test that called it. Callers therefore
    // check HasFatalFailure before they touch the controllers.
    void LoadFirstLevel(int quest, int chapter) {
        ASSERT_TRUE(test::LoadSavedGame(engine, ConstNames::LEVEL_1, {.chapter = chapter, .quest = quest}));
        Settle();
    }
    // Loads the basement without a saved game, so the systems are installed here first. The caller
    // has to check HasFatalFailure, as with LoadFirstLevel.
    void LoadSecondLevel() {
        test::LevelSession::InstallSystems(engine);
        std::string err;
        ASSERT_TRUE(SceneManager::LoadSceneNow(engine, ConstNames::LEVEL_2, &err)) << err;
        Settle();
    }
    // The level's first seconds (a night's curtain), its opening advert closed.
    void Settle() {
        // 540 frames, nine seconds at the 60 frames a second these tests count by. The two frames
        // after the card closes let the level run on before a test acts.
        engine.StepFrames(60 * 9);
        CloseCard();
        engine.StepFrames(2);
    }
    // Does nothing when there is no advert manager or no card is up, so it can be called whether
    // or not an opening advert came.
    void CloseCard() {
        if (AdsManagerNew* ads = AdsManagerNew::Instance.Get())
            if (ads->Showing() != AdsManagerNew::Card::None) ads->CloseCard();
    }
    // These accessors dereference the singleton without a check, so use them only once a level has
    // loaded.
    AdHintsController& Hints() { return *AdHintsController::Instance.Get(); }
    UIElementsController& Hud() { return *UIElementsController::Instance.Get(); }
    SceneObject* Find(const char* name) { return engine.Find(name, true); }

    // The task button, then the panel's hint button, as a finger presses them.
    bool PressTaskHint() {
        // The panel must be opened before its button is looked up, and one frame runs in between
        // so the button is clicked on a panel that has been updated. Returns whether the click was
        // made.
        Hud().OpenTaskSPanel();
        engine.Step();
        return test::Click(engine, engine.Find("TaskHintButton"));
    }
    // Waits for the rewarded card and lets it run to its end.
    bool WatchAdvert() {
        AdsManagerNew* ads = AdsManagerNew::Instance.Get();
        if (!ads) return false;
        // Wait for the card to appear before waiting for it to go: with the second wait alone, the
        // moment before the advert opens would already count as its end. Each wait gives up after
        // 480 frames and returns false.
        if (!engine.StepUntil([&] { return ads->Showing() == AdsManagerNew::Card::Rewarded; }, 60 * 8))
            return false;
        return engine.StepUntil([&] { return ads->Showing() == AdsManagerNew::Card::None; }, 60 * 8);
    }
    // Counts the captured lines that contain the text; a line holding it twice still counts once.
    // The total runs from SetUp, so tests that press more than once compare it with a count taken
    // beforehand.
    size_t Count(const std::string& what) const {
        size_t n = 0;
        for (const std::string& l : EventTrace::Captured()) n += l.find(what) != std::string::npos;
        return n;
    }
    // The match is on raw text, so it depends on the order of the fields in the trace line and on
    // there being no spaces between them.
    size_t HintsShown() const { return Count("\"event\":\"rewarded_hint\",\"shown\":true"); }
    size_t AdvertsShown() const {
        return Count("\"event\":\"advert\",\"kind\":\"rewarded\",\"outcome\":\"shown\"");
    }
    // The hint as it shows now, through the rewarded advert's completion.
    void HintAfterAdvert() {
        // SetUp leaves the state at Shop, so it has to be set to Hint before the hint is asked
        // for. This skips the button and the wait for a card, for tests that care about the hint
        // and not about who pays.
        AdsManagerNew::rewardedState = RewardedState::Hint;
        Hints().ShowNextHint();
    }
    // Takes the named object from the loaded level into the inventory, then runs two frames so
    // that the rest of the game can react. The object must carry an InventoryItem, since the
    // component is dereferenced unchecked.
    void Give(const char* item) {
        SceneObject* o = Find(item);
        ASSERT_TRUE(o) << item;
        ASSERT_TRUE(Inventory::Instance->AddToInventory(*o->GetComponent<InventoryItem>(), false)) << item;
        engine.StepFrames(2);
    }
    // A null target becomes "(none)", so a missing hint fails as a readable mismatch instead of a
    // crash.
    std::string Name(const SceneObject* o) const { return o ? o->name : "(none)"; }
    // Joins the target names in their order, so targets A and B give "A,B". Comparing with a
    // single name therefore also proves that there is no second target.
    std::string Names(const HintChoice& c) const {
        std::string out;
        for (const SceneObject* o : c.targets) out += (out.empty() ? "" : ",") + o->name;
        return out.empty() ? "(none)" : out;
    }
};

// --- Who pays for a hint -----------------------------------------------------------------

struct GateCase {
    // Doubles as the test's name, so it must be unique and made of letters and digits.
    const char* why;
    // When true the basement is loaded as it stands, and quest and chapter are not read.
    bool secondLevel;
    int quest, chapter;
    // The length is also the number of presses: {true, false} presses twice, expecting a free hint
    // and then an advert.
    std::vector<bool> free;  // each press in turn: a free hint (else an advert's)
};

struct AdvertGate : HintsOnLevel, ::testing::WithParamInterface<GateCase> {};

TEST_P(AdvertGate, EachPressIsPaidAsItsChapterSays) {
    const GateCase& c = GetParam();
    if (c.secondLevel) {
        LoadSecondLevel();
    } else {
        LoadFirstLevel(c.quest, c.chapter);
    }
    ASSERT_FALSE(HasFatalFailure());
    // The free hint hangs on this flag, so the run means nothing unless it starts unset.
    ASSERT_FALSE(PreferenceFlags::GetBool(ConstNames::FIRST_REWARD_SHOWED));
    for (size_t press = 0; press < c.free.size(); ++press) {
        // Taken afresh for each press, so the checks below measure what this press added and not
        // the running total.
        const size_t hints = HintsShown(), adverts = AdvertsShown();
        ASSERT_TRUE(PressTaskHint()) << "press " << press;
        EXPECT_FALSE(Hud()._taskPanel->ActiveSelf()) << "the task panel stays open, press " << press;
        // A free hint must be there straight after the click, with no frames stepped in between. A
        // paid one must be absent until the advert has run to its end.
        if (c.free[press]) {
            EXPECT_EQ(HintsShown(), hints + 1) << "no free hint at once, press " << press;
            EXPECT_TRUE(PreferenceFlags::GetBool(ConstNames::FIRST_REWARD_SHOWED));
        } else {
            EXPECT_EQ(HintsShown(), hints) << "a hint before the advert, press " << press;
            ASSERT_TRUE(WatchAdvert()) << "no rewarded advert, press " << press;
            EXPECT_EQ(HintsShown(), hints + 1) << "no hint after the advert, press " << press;
        }
        // A free press must add no advert and a paid one exactly one, which also catches a free
        // hint that plays an advert as well.
        EXPECT_EQ(AdvertsShown(), adverts + (c.free[press] ? 0 : 1)) << "press " << press;
        engine.StepFrames(30);
    }
}

// Chapter 1 gets two presses to show that neither the first nor the one after it is free. Chapter
// 2 needs two to see the change from free to paid.
INSTANTIATE_TEST_SUITE_P(Chapters, AdvertGate,
                         ::testing::Values(GateCase{"Chapter1AlwaysAnAdvert", false, 2, 1, {false, false}},
                                           GateCase{
                                               "Chapter2FirstFreeThenAnAdvert", false, 5, 2, {true, false}},
                                           GateCase{"BasementAlwaysAnAdvert", true, 8, 3, {false}}),
                         [](const auto& info) { return std::string(info.param.why); });

// Only an advert a hint button asked for gives a hint: not the shop's (its own state), not the
// revival's after a hint (the state still says Hint), not a skipped one.
TEST_F(HintsOnLevel, AnAdvertAskedByAnotherOrSkippedGivesNoHint) {
    LoadFirstLevel(5, 2);
    ASSERT_FALSE(HasFatalFailure());
    // With the free hint marked as used, the presses below go through an advert; otherwise the
    // first one in chapter 2 would give its hint at once.
    PreferenceFlags::SetBool(ConstNames::FIRST_REWARD_SHOWED, true);
    AdsManagerNew& ads = *AdsManagerNew::Instance.Get();

    AdsManagerNew::rewardedState = RewardedState::SuperShop;
    ads.ShowRewarded();
    ASSERT_TRUE(WatchAdvert());
    EXPECT_EQ(HintsShown(), 0u) << "the shop's advert gave a hint";
    EXPECT_EQ(Hud()._hintTaskText->text, "");

    ASSERT_TRUE(PressTaskHint());
    ASSERT_TRUE(engine.StepUntil([&] { return ads.Showing() == AdsManagerNew::Card::Rewarded; }, 60 * 8));
    // Closing the card while it is up is what makes this a skip; WatchAdvert would have let it
    // finish.
    ads.CloseCard();  // skipped
    engine.StepFrames(10);
    EXPECT_EQ(HintsShown(), 0u) << "a skipped advert gave a hint";

    ASSERT_TRUE(PressTaskHint());
    ASSERT_TRUE(WatchAdvert());
    EXPECT_EQ(HintsShown(), 1u);
    // The last step proves something only if the state still says Hint: the state alone must not
    // be enough to earn a hint.
    ASSERT_EQ(AdsManagerNew::rewardedState, RewardedState::Hint);
    ads.ShowRewarded();  // the revival pop-up's, the state left as the hint set it
    ASSERT_TRUE(WatchAdvert());
    // The three are the shop's, the hint's and the revival's. The skipped advert is not among
    // them, and this also proves that the revival's advert did finish.
    EXPECT_EQ(Count("\"outcome\":\"completed\""), 3u);
    EXPECT_EQ(HintsShown(), 1u) << "the revival's advert gave a hint";
}

// --- What a hint points at --------------------------------------------------------------

// Quest 6 as a level with the three padlocks would have it: each lock on a shown holder, the
// keys lying about, the pane of quest 6 with its frame.
struct Padlocks : HintsOnLevel {
    // Puts the lock under a holder object of its own, so "MedLock" hangs below "MedLockHolder",
    // and returns the lock, not the holder.
    SceneObject* Lock(const char* name) {
        SceneObject* holder = engine.CreateObject(std::string(name) + "Holder");
        SceneObject* lock = engine.CreateObject(name);
        lock->node.SetParent(&holder->node);
        return lock;
    }
    // Writes straight into the controller's fields, so it must run after the level has loaded. The
    // silver key is the level's own object because the test later picks it up with Give, which
    // needs an InventoryItem; the other two keys are bare objects and could not be given.
    void Furnish() {
        AdHintsController& h = Hints();
        h.MedLock = Lock("MedLock");
        h.SilverLock = Lock("SilverLock");
        h.GoldLock = Lock("GoldLock");
        h.MedKey = engine.CreateObject("MedKey");
        h.GoldKey = engine.CreateObject("GoldKey");
        h.SilverKey = Find("SilverKey");
        h.Glass6Quest = engine.CreateObject("Glass6");
        // The test breaks the pane by disabling this collider, so the pane needs one.
        h.Glass6Quest->AddComponent<BoxCollider>();
        h.Glass6Border = engine.CreateObject("Glass6Border");
        engine.StepFrames(2);
    }
};

TEST_F(Padlocks, TheLadderByLocksKeysAndTheGlass) {
    LoadFirstLevel(6, 2);
    ASSERT_FALSE(HasFatalFailure());
    AdHintsController& h = Hints();
    ASSERT_TRUE(h.ElectricDoor && h.ElectricDoor->boltLocked) << "the monitor room opens by itself";

    // As the level is built: no padlocks, so the shocker and then its lock.
    HintChoice c = h.ChooseHint(6);
    EXPECT_EQ(Names(c), "Shocker");
    EXPECT_EQ(c.textKey, "HINT_QUEST11");

    Furnish();
    struct Row {
        const char* why;
        std::function<void()> change;
        const char* target;
        const char* text;
    };
    // The changes add up from row to row, so the order matters. By the third row the pane is still
    // broken, and by the fourth the silver key is still held while the shocker's lock wins over
    // everything else.
    const Row rows[] = {
        {"all three locks, nothing useful and the pane whole: its frame", [] {}, "Glass6Border",
         "HINT_QUEST5"},
        {"the pane broken: the small lock's key",
         [&] { h.Glass6Quest->GetComponent<Collider>()->SetEnabled(false); }, "MedKey", "HINT_QUEST7"},
        {"only the silver key: the silver lock, though the gold one hangs", [&] { Give("SilverKey"); },
         "SilverLock", "HINT_QUEST9"},
        {"the shocker taken: its lock, whatever else hangs", [&] { Give("Shocker"); }, "MonitorLock",
         "USE_SHOCKER"},
    };
    for (const Row& r : rows) {
        r.change();
        c = h.ChooseHint(6);
        EXPECT_EQ(Names(c), r.target) << r.why;
        EXPECT_EQ(c.textKey, r.text) << r.why;
    }
}

// Quest 7: the code's note, once read the keypad, once open the cellar door.
TEST_F(HintsOnLevel, TheCellarNoteKeypadThenDoor) {
    LoadFirstLevel(7, 2);
    ASSERT_FALSE(HasFatalFailure());
    AdHintsController& h = Hints();
    HintChoice c = h.ChooseHint(7);
    EXPECT_EQ(Names(c), "CodeNote");
    EXPECT_EQ(c.textKey, "HINT_QUEST12");

    // The note's button shows only when he stands near and looks at it, so he is moved first and
    // turned afterwards, with frames after each for the view to catch up.
    PlayerController::_playerTransform->SetPosition({2.75f, 0.8f, 26.7f});
    engine.StepFrames(3);
    PlayerController::fpsController->TurnToward(Find("CodeNote")->node.Position());
    engine.StepFrames(3);
    ASSERT_TRUE(Hud()._noteButton->gameObject()->ActiveInHierarchy()) << "the note is not in view";
    // Raises the button's handler directly. Reading the note is what sets CodeWatched, and that
    // moves the hint on to the keypad.
    Hud()._noteButton->onClick.Raise();
    EXPECT_TRUE(h.CodeWatched);
    c = h.ChooseHint(7);
    EXPECT_EQ(Names(c), "CodeLock");
    EXPECT_EQ(c.textKey, "HINT_QUEST13");

    Find("CodeLockDoor")->GetComponent<Doors>()->boltLocked = false;  // as the keypad leaves it
    c = h.ChooseHint(7);
    EXPECT_EQ(Names(c), "CellarDoor");
    EXPECT_EQ(c.textKey, "HINT_CELLAR");
}

struct NearestCase {
    const char* why;
    Vector3 player;
    const char* arrowAt;
};

struct WaysIn : HintsOnLevel, ::testing::WithParamInterface<NearestCase> {};

// Quest 5: both ways into the house blink; the arrow takes the nearer within 50, else the first.
TEST_P(WaysIn, AllBlinkAndTheArrowTakesTheNearest) {
    LoadFirstLevel(5, 2);
    ASSERT_FALSE(HasFatalFailure());
    const NearestCase& c = GetParam();
    // He has to be in place before the hint is asked for, because the arrow's choice depends on
    // where he stands at that moment.
    PlayerController::_playerTransform->SetPosition(c.player);
    engine.StepFrames(2);
    HintAfterAdvert();
    EXPECT_EQ(Name(Hints().HintTarget()), c.arrowAt) << c.why;
    if (Hints().tutorialArrow) {
        EXPECT_EQ(Hints().ArrowTarget(), Hints().HintTarget());
    }
    // Both ways are checked in every case, whichever one the arrow took: the outline does not
    // depend on distance.
    for (const char* way : {"Door1", "BackDoor"}) EXPECT_TRUE(TutorialHighlight::IsOn(Find(way))) << way;
    EXPECT_EQ(Hud()._hintTaskText->text, Localization::Get("HINT_QUEST4"));
    EXPECT_EQ(Hints().CurrentHint(), 4);
}

// Two cases expect Door1 for different reasons: from his house neither way is within 50 and the
// first is the fallback, while in the yard it is the nearer one.
INSTANTIATE_TEST_SUITE_P(
    Quest5, WaysIn,
    ::testing::Values(NearestCase{"AtHisHouseBothFarTheFirst", {0, 0.8f, -33.5f}, "Door1"},
                      NearestCase{"InTheBackGardenTheBackDoor", {2, 0.8f, 40}, "BackDoor"},
                      NearestCase{"InTheYardTheFrontDoor", {0, 0.8f, 15}, "Door1"}),
    [](const auto& info) { return std::string(info.param.why); });

// In the basement the hint line says the running quest's task, which names the next step
// there: quest 12's is "CH2_QUEST2".
TEST_F(HintsOnLevel, BasementHintLineSaysTheTaskUnderWay) {
    LoadSecondLevel();
    ASSERT_FALSE(HasFatalFailure());
    QuestController& quests = *QuestController::Instance.Get();
    // Quests are started one after another in the same level, so each hint must replace the line
    // left by the quest before.
    for (int q = 8; q <= 14; ++q) {
        quests.StartQuest(quests.QuestByNumber(q), false);
        engine.StepFrames(2);
        HintAfterAdvert();
        EXPECT_EQ(Hud()._hintTaskText->text, Localization::Get(MyConstants::QuestDescriptionKey(q))) << q;
        // The check above takes its key from the same helper for every quest, so one quest is
        // pinned to a literal key to catch a wrong mapping.
        if (q == 12) {
            EXPECT_EQ(Hud()._hintTaskText->text, Localization::Get("CH2_QUEST2"));
        }
    }
}

// --- When a hint goes --------------------------------------------------------------------

// A hint goes once it is spent: what it points at came into his hands, was taken, or another
// quest began; in the basement after 10 s. The arrow hides and the outline goes with it.
struct GoneCase {
    // Used twice, as the test's name and as the reason expected in the trace, so it must match the
    // controller's word exactly.
    const char* why;
    int quest;  // 8: the basement
    // Gets the fixture as an argument because the cases are built outside any test and need its
    // helpers.
    std::function<void(HintsOnLevel&)> act;
};

struct HintGoes : HintsOnLevel, ::testing::WithParamInterface<GoneCase> {};

TEST_P(HintGoes, WhenItIsSpent) {
    const GoneCase& c = GetParam();
    if (c.quest == 8) {
        LoadSecondLevel();
    } else {
        LoadFirstLevel(c.quest, c.quest <= 4 ? 1 : 2);
    }
    ASSERT_FALSE(HasFatalFailure());
    HintAfterAdvert();
    // Kept from before the act, since afterwards the hint should have let go of it and its outline
    // could no longer be looked up.
    SceneObject* target = Hints().HintTarget();
    ASSERT_TRUE(target);
    ASSERT_TRUE(TutorialHighlight::IsOn(target));
    c.act(*this);
    engine.StepFrames(30);
    // For quest 6 this looks for "shown":false,"quest":6,"why":"spent". It must occur once: zero
    // means the hint stayed or went for another reason, two that it was removed twice.
    EXPECT_EQ(Count(std::string("\"shown\":false,\"quest\":") + std::to_string(c.quest) + ",\"why\":\"" +
                    c.why + "\""),
              1u);
    EXPECT_FALSE(TutorialHighlight::IsOn(target));
    EXPECT_EQ(Hints().ArrowTarget(), nullptr);
    EXPECT_FALSE(Hints().tutorialArrow->Shown());
}

INSTANTIATE_TEST_SUITE_P(
    Hints, HintGoes,
    ::testing::Values(GoneCase{"taken", 1,
                               [](HintsOnLevel& t) {
                                   SceneObject* crate = t.Find("newBox");
                                   PlayerController::_playerTransform->SetPosition({4.2f, 0.8f, -16.6f});
                                   t.engine.StepFrames(3);
                                   PlayerController::fpsController->TurnToward(crate->node.Position());
                                   t.engine.StepFrames(3);
                                   // Proves the crate can really be grabbed from here before the
                                   // button's handler is raised. A failed ASSERT leaves just this
                                   // lambda, and the test's own checks still follow.
                                   ASSERT_TRUE(t.Hud()._pushPullButton->interactable)
                                       << "the crate is not in reach";
                                   t.Hud()._pushPullButton->onClick.Raise();
                               }},
                      GoneCase{"spent", 6, [](HintsOnLevel& t) { t.Give("Shocker"); }},
                      GoneCase{"quest", 3,
                               [](HintsOnLevel&) {
                                   QuestController& q = *QuestController::Instance.Get();
                                   q.StartQuest(q.QuestByNumber(4), false);
                               }},
                      GoneCase{"timed", 8,
                               [](HintsOnLevel& t) {
                                   // With ten seconds this is 10 * 60 - 60 = 540 frames, one
                                   // second short, when the arrow must still show. The next 60
                                   // reach the limit, and the test's own 30 frames leave a margin.
                                   t.engine.StepFrames(int(AdHintsController::kRemovalSeconds * 60) - 60);
                                   ASSERT_TRUE(t.Hints().tutorialArrow->Shown()) << "gone before its time";
                                   t.engine.StepFrames(60);
                               }}),
    [](const auto& info) { return std::string(info.param.why); });

// The hint line follows the language.
TEST_F(HintsOnLevel, TheHintLineFollowsTheLanguage) {
    LoadFirstLevel(3, 1);
    ASSERT_FALSE(HasFatalFailure());
    HintAfterAdvert();
    const std::string english = Hud()._hintTaskText->text;
    // No new hint is asked for after the switch, so the line already on screen has to be rewritten
    // by itself.
    Localization::instance->SetLanguage(7);
    engine.StepFrames(2);
    EXPECT_EQ(Hud()._hintTaskText->text, Localization::Get("HINT_QUEST2"));
    // Without this the test would also pass if the switch changed nothing and both texts stayed
    // the same.
    EXPECT_NE(Hud()._hintTaskText->text, english);
}

// --- A stuck player at each quest's start ------------------------------------------------

enum class Use { Take, Door, Walk, Read, Press, Lock };

struct StuckCase {
    int quest;
    const char* target;
    Use use;
};

struct StuckPlayer : HintsOnLevel, ::testing::WithParamInterface<StuckCase> {
    // The second level as the way through it leaves it at the start of `quest`.
    void BasementAt(int quest) {
        // The steps build on each other: asking for quest 11 runs the blocks for 9, 10 and 11 in
        // that order. For quest 8 none runs and the level stays as it loaded. Doors, switches and
        // barriers are set directly instead of being played through.
        QuestController& quests = *QuestController::Instance.Get();
        auto start = [&](int q) {
            quests.StartQuest(quests.QuestByNumber(q), false);
            engine.StepFrames(2);
        };
        if (quest >= 9) start(9);
        if (quest >= 10) {
            Give("Water Valve");
            start(10);
        }
        if (quest >= 11) {
            Find("PipeGate")->GetComponent<DoorVertical>()->opened = true;
            Find("LabTurret")->GetComponent<Turrel>()->work = false;
            Find("BasementCodeDoor")->GetComponent<Doors>()->boltLocked = false;
            Give("Nippers");
            Give("Card Green");
            // The walk is later measured from where he stands, so he is moved to where this quest
            // would find him; the same goes for quest 13.
            PlayerController::_playerTransform->SetPosition({-1.6f, 0.9f, 14.5f});
            start(11);
        }
        if (quest >= 12) {
            Find("LabStoreDoor")->GetComponent<Doors>()->boltLocked = false;
            Give("AlienKeyActivated");
            start(12);
        }
        if (quest >= 13) {
            Find("StairsSwitch")->GetComponent<PortalBtn>()->work = true;
            PlayerController::_playerTransform->SetPosition({-1.0f, 3.9f, 19.0f});
            start(13);
        }
        if (quest >= 14) {
            Find("LeverRow")->GetComponent<RandomLeverage>()->openDoor = true;
            Find("LeverBarrier")->SetActive(false);
            Find("ElectricFieldBarrier")->SetActive(false);
            start(14);
        }
        engine.StepFrames(10);
    }
    // Looks at components, tags and names to see whether the object answers that kind of use; it
    // does not try the use itself.
    static bool Usable(SceneObject& o, Use use) {
        switch (use) {
            case Use::Take:
                return o.GetComponent<InventoryItem>() || o.GetComponent<MapObj>();
            case Use::Door:  // the home door answers its own button
                return o.tag == ConstNames::BOLT_TAG || o.GetComponentInParent<Doors>() || o.tag == "Door" ||
                       o.name == "MyDoor";
            case Use::Walk: {
                // A place to walk into must be a trigger; a missing or solid collider makes it
                // unusable.
                auto* volume = o.GetComponent<Collider>();
                return volume && volume->isTrigger;
            }
            case Use::Read:
                return o.GetComponent<TheNote>();
            case Use::Lock:  // a padlock to try with the lock button
                return o.GetComponent<LockHelper>();
            case Use::Press:
                // The rfind at position 0 is a prefix test, so "Lever1" passes, and so would any
                // other name that begins with "Lever". The other names are controls accepted
                // without a PortalBtn.
                return o.GetComponent<PortalBtn>() || o.name.rfind("Lever", 0) == 0 ||
                       o.name == "LabTurretButton" || o.name == "CardReaderGreen" || o.name == "FieldPanel";
        }
        return false;
    }
    // A walk on the navigation mesh from where he stands to within reach of the object.
    static std::string Reach(const SceneObject& o, Vector3 from) {
        // Returns an empty text on success and otherwise the reason, which then shows in the
        // failed comparison. Both ends are first moved to the nearest point of the mesh, within 2
        // of the player and 2.5 of the object, as an object may hang on a wall or stand off the
        // floor.
        NavMeshHit start, end;
        if (!NavMesh::SamplePosition(from, start, 2, NavMesh::AllAreas)) return "he stands off the mesh";
        if (!NavMesh::SamplePosition(o.node.Position(), end, 2.5f, NavMesh::AllAreas))
            return "no floor within reach of it";
        NavMeshPath path;
        // A path can be found that stops short of its goal, so the call succeeding is not enough:
        // the status must be complete as well.
        if (!NavMesh::CalculatePath(start.position, end.position, NavMesh::AllAreas, path) ||
            path.status != NavMeshPathStatus::PathComplete)
            return "no walk there";
        return "";
    }
};

TEST_P(StuckPlayer, TheHintPointsAtWhatHeCanReachAndUse) {
    const StuckCase& c = GetParam();
    if (c.quest <= 7) {
        LoadFirstLevel(c.quest, c.quest <= 4 ? 1 : 2);
    } else {
        LoadSecondLevel();
        ASSERT_FALSE(HasFatalFailure());
        BasementAt(c.quest);
    }
    ASSERT_FALSE(HasFatalFailure());
    // Makes sure the setup really reached this quest, or the hint would be judged against the
    // wrong row.
    ASSERT_EQ(QuestController::ActiveQuestNumber(), c.quest);
    HintAfterAdvert();
    SceneObject* target = Find(c.target);
    ASSERT_TRUE(target) << c.target;
    ASSERT_EQ(Name(Hints().HintTarget()), c.target) << "the hint points elsewhere";
    // The target is compared by name first, for a readable message, and the arrow by pointer,
    // which also rules out another object of the same name.
    EXPECT_EQ(Hints().ArrowTarget(), target) << "the arrow points elsewhere";
    EXPECT_TRUE(target->ActiveInHierarchy()) << "a hidden target";
    EXPECT_TRUE(Usable(*target, c.use)) << "nothing to do with " << c.target;
    const Vector3 at = PlayerController::_playerTransform->Position();
    EXPECT_EQ(Reach(*target, at), "") << "from " << at.x << ", " << at.y << ", " << at.z;
}

// One row for each quest from 0 to 14. The test name is built from the quest number, so a second
// row for the same quest would clash. PipeGate stands for both 8 and 10, before and after the
// valve is taken.
INSTANTIATE_TEST_SUITE_P(
    Quests, StuckPlayer,
    ::testing::Values(StuckCase{0, "GateLock", Use::Lock}, StuckCase{1, "newBox", Use::Take},
                      StuckCase{2, "CinematicVolume", Use::Walk}, StuckCase{3, "FirstGateLock", Use::Door},
                      StuckCase{4, "MyDoor", Use::Door}, StuckCase{5, "Door1", Use::Door},
                      StuckCase{6, "Shocker", Use::Take}, StuckCase{7, "CodeNote", Use::Read},
                      StuckCase{8, "PipeGate", Use::Door}, StuckCase{9, "Water Valve", Use::Take},
                      StuckCase{10, "PipeGate", Use::Door}, StuckCase{11, "CardReaderGreen", Use::Press},
                      StuckCase{12, "StairsSwitch", Use::Press}, StuckCase{13, "Lever1", Use::Press},
                      StuckCase{14, "PortalSwitch", Use::Press}),
    [](const auto& info) { return "Quest" + std::to_string(info.param.quest); });

}  // namespace
