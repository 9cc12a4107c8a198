// The quest kinds in the shipped first level: each acts for its own quest only.
#include <gtest/gtest.h>

#include <string>

#include "game/enemies/Turrel.h"
#include "game/flow/SettingsController.h"
#include "game/foundation/ConstNames.h"
#include "game/foundation/Localization.h"
#include "game/foundation/SceneController.h"
#include "game/hud/UIElementsController.h"
#include "game/player/FirstPersonController.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerMovement.h"
#include "game/quests/QuestController.h"
#include "game/services/AdsManagerNew.h"
#include "game/story/CinematicQuest.h"
#include "game/world/BoltController.h"
#include "game/world/Doors.h"
#include "platform/core/Engine.h"
#include "platform/core/EventTrace.h"
#include "platform/core/Node.h"
#include "platform/core/Random.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/CharacterController.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "support/LevelLoad.h"
#include "support/LevelSession.h"

using namespace qm;

namespace {

struct QuestKindsLevel : ::testing::Test {
    test::LevelSession session;
    std::unique_ptr<Engine> engine;

    // Loads the first level as a continued game at `quest`.
    void Load(int quest, int chapter) {
        engine = std::make_unique<Engine>();
        PlayerPrefs::DeleteAll();
        ASSERT_TRUE(test::LoadSavedGame(*engine, ConstNames::LEVEL_1, {chapter, quest}));
        EventTrace::Capture();
        engine->StepFrames(5);
    }
    void TearDown() override { EventTrace::Close(); }
    int Quest() { return QuestController::ActiveQuestNumber(); }
    // Puts him on the ground at (x, z), his body's volumes told at once.
    void Place(float x, float z) {
        PlayerController* p = PlayerController::_playerController;
        p->node().SetPosition({x, 0.8f, z});
        p->bodyCapsule->Refresh();
        engine->StepFrames(3);
    }
    bool Traced(const std::string& a, const std::string& b = "") {
        for (const std::string& l : EventTrace::Captured())
            if (l.find(a) != std::string::npos && l.find(b) != std::string::npos) return true;
        return false;
    }
};

TEST_F(QuestKindsLevel, EachVolumeActsOnlyDuringItsQuest) {
    struct Case {
        int quest;
        float x, z;  // where he steps
        int expect;  // the quest running afterwards
    } cases[] = {
        {0, 0, -12.9f, 2},                        // the fence volume during quest 0 skips quest 1
        {1, 0, -12.9f, 2},    {3, 0, -12.9f, 3},  // from quest 2 on it does nothing
        {1, 0, 0, 1},                             // the cut-scene volume outside quest 2
        {3, 0, 0, 3},         {4, 0, 0, 4},         {5, 2, 29, 6},  // the house during quest 5
        {4, 2, 29, 4},        {6, -5.5f, 32.3f, 7},                 // the monitor room during quest 6
        {7, -5.5f, 32.3f, 7},
    };
    for (const Case& c : cases) {
        Load(c.quest, 1);
        ASSERT_EQ(Quest(), c.quest);
        Place(c.x, c.z);
        engine->StepFrames(10);
        EXPECT_EQ(Quest(), c.expect) << "quest " << c.quest << " at z " << c.z;
        EXPECT_FALSE(Traced("CinematicQuest")) << "quest " << c.quest;
    }
}

TEST_F(QuestKindsLevel, QuestThreeStartingWithTheGateBoltOpenEndsAtOnce) {
    Load(2, 1);
    engine->Find("FirstGateLock")->GetComponent<BoltController>()->BoltLocked(false);
    QuestController& quests = *QuestController::Instance.Get();
    quests.StartQuest(quests.QuestByNumber(3), false);
    EXPECT_EQ(Quest(), 4);
    EXPECT_TRUE(Traced("\"quest_finish\",\"quest\":3"));
    EXPECT_TRUE(Traced("gate_already_open"));
}

TEST_F(QuestKindsLevel, OnlyQuittingTheGameDuringQuestThreeSavesQuestFour) {
    struct Case {
        bool quit;  // else back to the menu through the pause panel
        int saved;
    } cases[] = {{false, 3}, {true, 4}};
    for (const Case& c : cases) {
        Load(3, 1);
        ASSERT_EQ(Quest(), 3);
        if (c.quit) {
            engine->ApplicationQuit();
        } else {
            SettingsController* pause = engine->FindObjectOfType<SettingsController>(true);
            ASSERT_NE(pause, nullptr);
            pause->ShowSettingsPanel();
            pause->ToMenu();
            ASSERT_TRUE(engine->StepUntil(
                [] { return SceneController::ActiveSceneName() == ConstNames::MENU_SCENE; }, 600));
        }
        engine.reset();
        EXPECT_EQ(PlayerPrefs::GetInt(ConstNames::CURRENT_QUEST), c.saved) << (c.quit ? "quit" : "to menu");
        EXPECT_EQ(PlayerPrefs::GetInt(ConstNames::CURRENT_CHAPTER), 1);
    }
}

TEST_F(QuestKindsLevel, TheHomeDoorButtonIsOfferedInQuestsThreeAndFourOnly) {
    for (int quest : {2, 3, 4, 5}) {
        Load(quest, quest == 5 ? 2 : 1);
        engine->StepFrames(400);  // a chapter-2 load closes and opens its curtain first
        Place(0, -34.6f);
        PlayerController::fpsController->TurnToward(engine->Find("MyDoor")->node.Position());
        engine->StepFrames(3);
        const Button* button = UIElementsController::Instance->_myHomeDoor.Get();
        const bool offered = button->gameObject()->ActiveInHierarchy() && button->interactable;
        EXPECT_EQ(offered, quest == 3 || quest == 4) << "quest " << quest;
    }
}

TEST_F(QuestKindsLevel, UsedInQuestThreeItLeadsToQuestFourAndInQuestFourToTheNight) {
    struct Case {
        int quest, expect, chapter;
    } cases[] = {{3, 4, 1}, {4, 5, 2}};
    for (const Case& c : cases) {
        Load(c.quest, 1);
        Place(0, -34.6f);
        PlayerController::fpsController->TurnToward(engine->Find("MyDoor")->node.Position());
        engine->StepFrames(3);
        UIElementsController::Instance->_myHomeDoor->onClick.Raise();
        EXPECT_EQ(Quest(), c.expect);
        EXPECT_EQ(PlayerPrefs::GetInt(ConstNames::CURRENT_CHAPTER), c.chapter);
        EXPECT_TRUE(PlayerController::_playerController->chapterComplete);
    }
}

TEST_F(QuestKindsLevel, ACrouchingPlayerIsBroughtToTheCutScenePlace) {
    Load(2, 1);
    Place(0, -2.5f);
    UIElementsController::Instance->_sitBtn->onClick.Raise();
    ASSERT_TRUE(PlayerController::_playerController->Movement().IsSitting());
    Place(0, -1.0f);  // into the volume
    ASSERT_TRUE(engine->StepUntil([&] { return Traced("CinematicQuest", "camera"); }, 60 * 20));
    const CinematicQuest* scene = engine->Find("CinematicVolume")->GetComponent<CinematicQuest>();
    const Vector3 feetRaised = CinematicQuest::MeasuredPoint(*PlayerController::_playerController);
    EXPECT_LE(Vector3::Distance(feetRaised, scene->cinematicPosition), CinematicQuest::kCloseEnough + 1e-3f);
    EXPECT_NEAR(PlayerController::_playerController->node().Position().y + CinematicQuest::kSitRaise,
                feetRaised.y, 1e-4f);
}

// The cut-scene's film is shown without the HUD over it; the HUD is back when it ends.
TEST_F(QuestKindsLevel, TheCutScenePlaysWithoutTheHud) {
    Load(2, 1);
    Place(0, -1.0f);  // into the volume
    ASSERT_TRUE(engine->StepUntil([&] { return Traced("CinematicQuest", "camera"); }, 60 * 20));
    auto* canvas = UIElementsController::Instance->gameObject()->GetComponent<Canvas>();
    ASSERT_NE(canvas, nullptr);
    EXPECT_FALSE(canvas->Enabled()) << "the HUD over the film";
    ASSERT_TRUE(engine->StepUntil([&] { return Traced("CinematicQuest", "ended"); }, 60 * 40));
    EXPECT_TRUE(canvas->Enabled()) << "the HUD is not back after the film";
}

TEST_F(QuestKindsLevel, ContinuingFromBelowKeepsTheCodeLockDoorOpen) {
    struct Case {
        int quest;
        bool open;
    } cases[] = {{8, true}, {12, true}, {5, false}};
    for (const Case& c : cases) {
        Load(c.quest, c.quest == 5 ? 2 : 3);
        engine->StepFrames(400);
        const Doors* door = engine->Find("CodeLockDoor", true)->GetComponent<Doors>();
        EXPECT_EQ(!door->boltLocked, c.open) << "quest " << c.quest;
        EXPECT_EQ(!engine->Find("CodeLock", true)->ActiveSelf(), c.open) << "quest " << c.quest;
        const Vector3 p = PlayerController::_playerController->node().Position();
        if (c.open) {
            EXPECT_LT(Vector3::Distance(p, {0, 0.8f, -34}), 0.5f) << "he stays where the level starts him";
        }
    }
}

TEST_F(QuestKindsLevel, TheSphereInTheDragonsClawsOpensTheBookcase) {
    Load(2, 1);
    SceneObject* statue = engine->Find("DragonStatue");
    SceneObject* bookcase = engine->Find("SecretBookcase");
    SceneObject* sphere = engine->Find("SecretSphere");
    const Vector3 closed = bookcase->node.Position();
    PlayerController* player = PlayerController::_playerController;
    player->node().SetPosition(statue->node.Position() + Vector3(1.4f, 0.2f, 0));
    player->bodyCapsule->Refresh();
    PlayerController::fpsController->TurnToward(statue->node.Position());
    engine->StepFrames(3);
    Button* button = UIElementsController::Instance->_secretQuestButton.Get();
    ASSERT_TRUE(button->gameObject()->ActiveInHierarchy() && button->interactable)
        << "no button at the statue";
    struct Case {
        bool sphereInHand;
        const char* said;  // the pop-up's key, or null
        float moved;
    } cases[] = {{false, "DRAGON_TEXT", 0}, {true, nullptr, 1.2f}};
    for (const Case& c : cases) {
        PlayerController::_objInHands = c.sphereInHand ? sphere : nullptr;
        EventTrace::Capture();
        button->onClick.Raise();
        engine->StepFrames(60 * 4);
        if (c.said) {
            EXPECT_TRUE(Traced("\"popup\"", Localization::Get(c.said)));
        }
        EXPECT_NEAR(bookcase->node.Position().x - closed.x, c.moved, 1e-3f);
    }
    EXPECT_EQ(sphere->Parent(), statue) << "the sphere sits in the claws";
    EXPECT_EQ(PlayerController::_objInHands.Get(), nullptr);
}

TEST_F(QuestKindsLevel, NightFallsWithTheNightsLocksAndPlaces) {
    struct Case {
        int quest, chapter;
        bool night;
    } cases[] = {{3, 1, false}, {6, 2, true}};
    for (const Case& c : cases) {
        Load(c.quest, c.chapter);
        engine->StepFrames(60 * 8);  // the curtain closes and opens again
        auto door = [&](const char* name) { return engine->Find(name, true)->GetComponent<Doors>(); };
        EXPECT_EQ(door("MonitorRoomDoor")->boltLocked, c.night) << "quest " << c.quest;
        EXPECT_EQ(engine->Find("MonitorLock", true)->ActiveSelf(), c.night);
        EXPECT_EQ(engine->Find("GateNightLock", true)->ActiveSelf(), c.night);
        EXPECT_EQ(engine->Find("GateLock", true)->ActiveSelf(), !c.night);
        EXPECT_EQ(door("BackDoor")->locked, !c.night) << "the back door is open at night";
        EXPECT_EQ(Traced("InitFirstNight", "player_placed"), c.night);
        EXPECT_EQ(engine->Find("HouseDrone", true)->ActiveSelf(), c.night)
            << "the house drone wakes at night";
        EXPECT_EQ(Traced("enemy_trap"), c.night) << "the neighbour's traps come with the night";
        if (c.night) {
            const Vector3 at = engine->Find("NightStartPoint", true)->node.Position();
            EXPECT_LT(Vector3::Distance(PlayerController::_playerController->node().Position(), at), 0.3f);
            EXPECT_TRUE(door("Gate")->boltLocked);
        }
    }
}

TEST_F(QuestKindsLevel, TheNeighbourComesDownToTheBasementAndLeavesOverAndOver) {
    Random::InitState(11);
    engine = std::make_unique<Engine>();
    test::LevelSession::InstallSystems(*engine);
    EventTrace::Capture();
    ASSERT_TRUE(test::LoadScene(*engine, ConstNames::LEVEL_2));
    engine->StepFrames(5);
    ASSERT_EQ(Quest(), 8);
    auto count = [&](const std::string& a, const std::string& b) {
        int n = 0;
        for (const std::string& l : EventTrace::Captured())
            if (l.find(a) != std::string::npos && l.find(b) != std::string::npos) ++n;
        return n;
    };
    SceneObject* neighbour = engine->Find("Neighbour", true);
    EXPECT_FALSE(neighbour->ActiveSelf()) << "away at first";
    // The player waits in the laboratory behind the bolted code-lock door, out of his way,
    // with its turret and drone off: their alarms would call the neighbour to him.
    engine->Find("LabTurret")->GetComponent<Turrel>()->work = false;
    engine->Find("LabDrone")->SetActive(false);
    Place(0, 14);
    // Quest 9 starting keeps the one cycle going.
    QuestController& quests = *QuestController::Instance.Get();
    quests.StartQuest(quests.QuestByNumber(9), true);
    EXPECT_EQ(count("InitBasementQuest", "neighbour_away"), 1);
    ASSERT_TRUE(
        engine->StepUntil([&] { return count("InitBasementQuest", "neighbour_down") == 1; }, 60 * 125));
    EXPECT_TRUE(neighbour->ActiveSelf());
    EXPECT_EQ(count("\"popup\"", Localization::Get("SOMEONE_IN_BASEMENT")), 1);
    ASSERT_TRUE(engine->StepUntil([&] { return count("enemy_exited", "neighbor") == 1; }, 60 * 300))
        << "he never got out; at " << neighbour->node.Position().x << ", " << neighbour->node.Position().z
        << "\n"
        << [&] {
               std::string out;
               for (const std::string& l : EventTrace::Captured())
                   if (l.find("neighbor") != std::string::npos || l.find("Basement") != std::string::npos)
                       out += l + "\n";
               return out;
           }();
    ASSERT_TRUE(
        engine->StepUntil([&] { return count("InitBasementQuest", "neighbour_down") == 2; }, 60 * 125));
    EXPECT_EQ(count("InitBasementQuest", "neighbour_away"), 2);
    EXPECT_EQ(count("\"popup\"", Localization::Get("SOMEONE_IN_BASEMENT")), 1)
        << "announced the first time only";
}

// The day ends at the home door: the night's task is said once the curtain has lifted on the
// night, not before it falls.
TEST_F(QuestKindsLevel, TheNightsTaskIsSaidAfterTheCurtainLifts) {
    Load(4, 1);
    UIElementsController* hud = UIElementsController::Instance.Get();
    ASSERT_NE(hud, nullptr);
    ASSERT_TRUE(engine->StepUntil([&] { return !hud->curtain.CurtainShown(); }, 60 * 10))
        << "the opening curtain";
    Place(0, -34.6f);
    PlayerController::fpsController->TurnToward(engine->Find("MyDoor")->node.Position());
    engine->StepFrames(3);
    hud->_myHomeDoor->onClick.Raise();
    ASSERT_EQ(Quest(), 5);
    const std::string night = Localization::Get("CH1_QUEST1");
    bool curtainCame = false, said = false;
    for (int frame = 0; frame < 60 * 20 && !said; ++frame) {
        curtainCame = curtainCame || hud->curtain.CurtainShown();
        if (hud->PopupText->text.find(night) != std::string::npos) {
            said = true;
            EXPECT_TRUE(curtainCame) << "said before the curtain fell";
            EXPECT_FALSE(hud->curtain.CurtainShown()) << "said under the curtain";
        }
        if (AdsManagerNew::Covering()) AdsManagerNew::Instance->CloseCard();  // the night's card
        engine->Step();
    }
    EXPECT_TRUE(said);
}

}  // namespace
