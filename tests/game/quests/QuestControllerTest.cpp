#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "game/foundation/Chargeable.h"
#include "game/foundation/ConstNames.h"
#include "game/foundation/MyConstants.h"
#include "game/quests/EnemyTrapSupply.h"
#include "game/quests/PlayerChase.h"
#include "game/quests/QuestController.h"
#include "game/quests/QuestTrigger.h"
#include "platform/core/Engine.h"
#include "platform/core/EngineSystems.h"
#include "platform/core/EventTrace.h"
#include "platform/core/LevelContext.h"
#include "platform/core/Random.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/storage/PlayerPrefs.h"
#include "support/TempDir.h"

namespace qm {
namespace {

struct QuestFixture : ::testing::Test {
    test::TempDir dir;
    Engine engine;
    QuestController* quests = nullptr;
    int started = 0;
    Subscription sub = QuestController::StartQuestEvent.Subscribe([this] { ++started; });

    void SetUp() override {
        ASSERT_TRUE(PlayerPrefs::Open(dir.File("prefs.sqlite")));
        InstallEngineSystems(engine);
        MyConstants::InitQuests();
        quests = engine.CreateObject("Quests")->AddComponent<QuestController>();
        engine.StepFrames(1);
    }
    void TearDown() override { PlayerPrefs::Close(); }
    int Saved() const { return PlayerPrefs::GetInt(ConstNames::CURRENT_QUEST, -1); }
};

TEST_F(QuestFixture, TheChainHasFifteenQuestsAndTheSavedOneStarts) {
    ASSERT_EQ(quests->_questList.size(), 15u);
    EXPECT_EQ(quests->_activeQuest, nullptr) << "a scene that is no level starts nothing";
    struct Case {
        bool saved;
        int quest, chapter;
        int expectQuest;
        bool expectNext;
    } cases[] = {
        {false, 0, 0, 0, false}, {true, 3, 1, 3, true}, {true, 6, 2, 6, false}, {true, 99, 1, 0, false}};
    for (const Case& c : cases) {
        PlayerPrefs::DeleteAll();
        if (c.saved) PlayerPrefs::SetInt(ConstNames::CURRENT_QUEST, c.quest);
        PlayerPrefs::SetInt(ConstNames::CURRENT_CHAPTER, c.chapter);
        EventTrace::Capture();
        quests->InitQuestStart();
        ASSERT_NE(quests->_activeQuest, nullptr);
        EXPECT_EQ(quests->_activeQuest->questNumber, c.expectQuest) << c.quest;
        EXPECT_EQ(Saved(), c.expectQuest);
        const std::string next = c.expectNext ? "\"next\":true" : "\"next\":false";
        bool reported = false;
        for (const std::string& line : EventTrace::Captured())
            reported = reported || (line.find("quest_start") != std::string::npos &&
                                    line.find(next) != std::string::npos);
        EXPECT_TRUE(reported) << c.quest;
    }
    EXPECT_EQ(PlayerPrefs::GetInt(ConstNames::CURRENT_CHAPTER), 1) << "quest 0 begins chapter 1";
}

TEST_F(QuestFixture, FinishingMovesOnAndTheLastQuestIsTheEnd) {
    quests->StartQuest(quests->QuestByNumber(13), true);
    quests->FinishQuest(true);
    EXPECT_EQ(quests->_activeQuest->questNumber, 14);
    const int before = started;
    EventTrace::Capture();
    quests->FinishQuest(true);
    quests->FinishQuest(true);
    EXPECT_EQ(quests->_activeQuest->questNumber, 14);
    EXPECT_EQ(Saved(), 14);
    EXPECT_EQ(started, before) << "nothing starts after quest 14";
    int finished = 0;
    for (const std::string& line : EventTrace::Captured())
        finished += line.find("\"id\":\"finished quest: 14\"") != std::string::npos;
    EventTrace::Close();
    EXPECT_EQ(finished, 1) << "the last quest's finish is reported once";

    quests->StartQuest(quests->QuestByNumber(9), true);
    quests->FinishLastQuest();  // the portal entered early: nothing moves on
    EXPECT_EQ(quests->_activeQuest->questNumber, 9);
}

TEST_F(QuestFixture, AChapterTwoQuestStartedFreshBeginsTheChapter) {
    PlayerPrefs::SetInt(ConstNames::CURRENT_CHAPTER, 1);
    quests->StartQuest(quests->QuestByNumber(6), true);
    EXPECT_EQ(PlayerPrefs::GetInt(ConstNames::CURRENT_CHAPTER), 1) << "moving on inside a chapter";
    quests->StartQuest(quests->QuestByNumber(6), false);
    EXPECT_EQ(PlayerPrefs::GetInt(ConstNames::CURRENT_CHAPTER), 2);
}

// A quest and its chapter are one save: killed at any write, the saved game is the one
// before or the one after, never quest 5 in chapter 1.
TEST_F(QuestFixture, KilledAtAnyWriteTheQuestAndItsChapterAreSavedTogether) {
    SceneObject* volume = engine.CreateObject("Trigger");
    auto* trigger = volume->AddComponent<QuestTrigger>();
    trigger->triggerQuest = 5;
    struct Case {
        const char* name;
        int quest, chapter;  // saved before
        std::function<void()> act;
        int afterQuest, afterChapter;
    } cases[] = {
        {"the home door starts chapter 2", 4, 1, [&] { quests->StartQuest(quests->QuestByNumber(5), false); },
         5, 2},
        {"a trigger jumps into chapter 2", 3, 1, [&] { trigger->StartQuest(); }, 5, 2},
        {"chapter 3 rolls back to chapter 2", 9, 3, [] { QuestController::SaveProgress(5, 2); }, 5, 2},
    };
    for (const Case& c : cases) {
        for (int killAt : {1, 2, 3}) {
            PlayerPrefs::DeleteAll();
            QuestController::SaveProgress(c.quest, c.chapter);
            PlayerPrefs::Close();
            const pid_t child = ::fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                PlayerPrefs::Open(dir.File("prefs.sqlite"));
                PlayerPrefs::KillBeforeCommit(killAt);
                c.act();
                PlayerPrefs::Close();
                ::_exit(0);
            }
            int status = 0;
            ::waitpid(child, &status, 0);
            ASSERT_TRUE(PlayerPrefs::Open(dir.File("prefs.sqlite")));
            const std::pair<int, int> saved{Saved(), PlayerPrefs::GetInt(ConstNames::CURRENT_CHAPTER)};
            if (killAt == 1) {
                EXPECT_TRUE(WIFSIGNALED(status)) << c.name;
            }
            EXPECT_TRUE(saved == std::make_pair(c.quest, c.chapter) ||
                        saved == std::make_pair(c.afterQuest, c.afterChapter))
                << c.name << ", kill at write " << killAt << ": quest " << saved.first << " in chapter "
                << saved.second;
        }
    }
}

TEST_F(QuestFixture, ATriggerMovesTheChainToItsQuestAheadOrBack) {
    SceneObject* volume = engine.CreateObject("Trigger");
    auto* box = volume->AddComponent<BoxCollider>();
    box->size = {2, 2, 2};
    box->isTrigger = true;
    volume->AddComponent<QuestTrigger>()->triggerQuest = 2;
    quests->StartQuest(quests->QuestByNumber(5), true);
    SceneObject* player = engine.CreateObject("Player");
    player->tag = ConstNames::PLAYER_TAG;
    player->node.SetPosition({10, 1, 0});
    player->AddComponent<CharacterController>();
    engine.StepFrames(2);
    EXPECT_EQ(quests->_activeQuest->questNumber, 5);
    player->GetComponent<CharacterController>()->Move({-10, 0, 0});
    engine.StepFrames(3);
    EXPECT_EQ(quests->_activeQuest->questNumber, 2);
    EXPECT_EQ(Saved(), 2);
}

TEST_F(QuestFixture, ASecondControllerRemovesItself) {
    SceneObject* second = engine.CreateObject("Quests2");
    second->AddComponent<QuestController>();
    engine.StepFrames(1);
    EXPECT_EQ(QuestController::Instance.Get(), quests);
    EXPECT_EQ(engine.Find("Quests2"), nullptr);
}

// The tips schedule, one tick a second: it counts only in "Level_2", a chase holds the
// offer back without stopping the count, and each offer raises the threshold by 210.
TEST_F(QuestFixture, TheTipsOfferWaitsOutAChaseAndOpensOnlyInTheChapterThreeLevel) {
    struct Case {
        const char* scene;
        int chaseFrom, chaseTo;  // ticks with a chase under way, [from, to)
        int expectTick;          // the tick the offer opens on, 0 for never
    } cases[] = {
        {ConstNames::LEVEL_2, 61, 75, 75}, {ConstNames::LEVEL_2, 0, 0, 61}, {ConstNames::LEVEL_1, 0, 0, 0}};
    for (const Case& c : cases) {
        engine.ActiveScene().name = c.scene;
        int tick = 0;
        struct Chase : PlayerChase {
            const int& tick;
            const Case& c;
            Chase(const int& t, const Case& cs) : tick(t), c(cs) {}
            bool PlayerChased() const override { return tick >= c.chaseFrom && tick < c.chaseTo; }
        } chase(tick, c);
        engine.Context().Provide<PlayerChase>(chase);
        quests->questTipsTimeInSec = 60;
        quests->StartQuest(quests->QuestByNumber(10), true);
        quests->CancelInvoke();  // the ticks are ours
        EventTrace::Capture();
        quests->questTime = 0;
        int opened = 0;
        for (tick = 1; tick <= 300 && !opened; ++tick) {
            quests->QuestTimer();
            if (!EventTrace::Captured().empty()) opened = tick;
        }
        EXPECT_EQ(opened, c.expectTick) << c.scene << " chase " << c.chaseFrom;
        if (c.expectTick) {
            EXPECT_EQ(quests->questTipsTimeInSec, 270);
            EXPECT_EQ(quests->questTime, 0);
            EXPECT_NE(EventTrace::Captured().back().find("\"tick\":" + std::to_string(c.expectTick)),
                      std::string::npos);
        }
        engine.Context().Withdraw<PlayerChase>(chase);
    }
    EventTrace::Close();
}

// The night's enemy traps, through the inventory's supply as the game has it: a free point
// is filled with the chance 1/2^n for n carried traps of its kind, a player's trap is
// swapped for the enemy's with the same chance, an enemy's stays, a spent one is made
// active again.
class FakeTrap : public Component, public Chargeable {
    QM_COMPONENT(FakeTrap)
public:
    bool active = true, byPlayer = false;
    TrapChargeStatus ChargeStatus() const override { return TrapChargeStatus::charged; }
    TrapStatus Status() const override { return active ? TrapStatus::active : TrapStatus::notActive; }
    WhoSetTheTrap SetBy() const override { return byPlayer ? WhoSetTheTrap::player : WhoSetTheTrap::enemy; }
    void ArmForEnemy() override {}
    void Rearm() override { active = true; }
};

struct FakeSupply : EnemyTrapSupply {
    Engine& engine;
    int carried[2] = {2, 0};
    explicit FakeSupply(Engine& e) : engine(e) {}
    void RescanTraps() override {}
    int CarriedTraps(int point) override { return carried[point]; }
    SceneObject* SpawnEnemyTrap(int, Vector3, Quaternion) override {
        SceneObject* t = engine.CreateObject("Trap");
        t->AddComponent<FakeTrap>();
        return t;
    }
};

TEST_F(QuestFixture, TheNightsTrapsFillTheirPointsByTheTrapsThePlayerCarries) {
    FakeSupply supply(engine);
    engine.Context().Provide<EnemyTrapSupply>(supply);
    int* carried = supply.carried;
    auto trapOf = [](SceneObject* o) { return o->GetComponent<FakeTrap>(); };
    for (int i = 0; i < 2; ++i) quests->trapTrasforms.emplace_back(&engine.CreateObject("Point")->node);
    Random::InitState(7);
    const int runs = 400;
    int filled[2] = {0, 0};
    for (int run = 0; run < runs; ++run) {
        quests->activeTrap = {};
        quests->StartRoutine(quests->SpawnTraps(0));
        engine.StepFrames(1);
        for (int i = 0; i < 2; ++i) filled[i] += quests->activeTrap[i] ? 1 : 0;
    }
    EXPECT_NEAR(filled[0], runs / 4, runs / 10) << "two electro-traps carried: a quarter of the nights";
    EXPECT_EQ(filled[1], runs) << "no sound trap carried: always";

    // What stands at a point already.
    SceneObject* enemys = quests->activeTrap[1].Get();
    trapOf(enemys)->byPlayer = false;
    SceneObject* spent = engine.CreateObject("Spent");
    FakeTrap* spentTrap = spent->AddComponent<FakeTrap>();
    spentTrap->active = false;
    spentTrap->byPlayer = true;
    quests->activeTrap[0] = spent;
    quests->StartRoutine(quests->SpawnTraps(0));
    engine.StepFrames(1);
    EXPECT_EQ(quests->activeTrap[1].Get(), enemys) << "the enemy's own trap stays";
    EXPECT_EQ(quests->activeTrap[0].Get(), spent);
    EXPECT_TRUE(spentTrap->active) << "a spent trap is made active again";
    carried[1] = 0;
    trapOf(enemys)->byPlayer = true;
    quests->StartRoutine(quests->SpawnTraps(0));
    engine.StepFrames(2);
    EXPECT_NE(quests->activeTrap[1].Get(), enemys) << "the player's trap is swapped for the enemy's";
}

}  // namespace
}  // namespace qm
