// The main tutorial's phases as the player sees them at 1280 x 720, in English and in German
// (among the longest texts): for each phase the level resumed there, the player placed facing
// the step's target, a picture written beside the test binary (tutorial-<phase>-<lang>.png).
// The arrow is drawn before his eyes, the highlighted object wears its outline (the picture
// differs there from one with the highlight off), and the text line lies inside the window
// with its text fitting its box.
#include <gtest/gtest.h>

#include <string>

#include "game/foundation/ConstNames.h"
#include "game/foundation/Localization.h"
#include "game/foundation/LocalizationText.h"
#include "game/hud/UIElementsController.h"
#include "game/player/FirstPersonController.h"
#include "game/player/PlayerController.h"
#include "game/quests/TutorialArrow.h"
#include "game/quests/TutorialHighlight.h"
#include "game/quests/TutorialText.h"
#include "game/services/AdsManagerNew.h"
#include "game/story/MainTutorial.h"
#include "platform/core/Engine.h"
#include "platform/core/LevelContext.h"
#include "platform/core/Node.h"
#include "platform/core/SceneObject.h"
#include "platform/input/KeyBindings.h"
#include "platform/io/SceneManager.h"
#include "platform/physics/CharacterController.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "support/LevelSession.h"
#include "support/TestWindow.h"

using namespace qm;

namespace {

struct Phase {
    int phase, quest;
    Vector3 stand, look;
    const char* highlighted;  // the object outlined in this phase, or null
    int rim;                  // how far round its middle its outline lies, in pixels
    const char* text;         // the line's key
    bool arrow = true;        // resumed at the jump, the step shows no arrow of its own
};

// Pixels near `at` (top-left pixels) whose colour passes `test`.
template <class Test>
int CountNear(const ScreenCapture& c, Vector2 at, int half, Test test) {
    int n = 0;
    uint8_t px[4];
    for (int y = int(at.y) - half; y <= int(at.y) + half; ++y)
        for (int x = int(at.x) - half; x <= int(at.x) + half; ++x) {
            c.Pixel(x, y, px);
            n += test(px[0], px[1], px[2]);
        }
    return n;
}

int Differing(const ScreenCapture& a, const ScreenCapture& b, Vector2 at, int half) {
    int n = 0;
    uint8_t p[4], q[4];
    for (int y = int(at.y) - half; y <= int(at.y) + half; ++y)
        for (int x = int(at.x) - half; x <= int(at.x) + half; ++x) {
            a.Pixel(x, y, p);
            b.Pixel(x, y, q);
            n += std::abs(p[0] - q[0]) + std::abs(p[1] - q[1]) + std::abs(p[2] - q[2]) > 60;
        }
    return n;
}

// The first level as a game continued at `quest`, the tutorial resumed in `phase`, the
// opening curtain cleared and the level's advert card closed.
void LoadTutorialAt(Engine& engine, int quest, int phase) {
    PlayerPrefs::SetInt(ConstNames::CURRENT_QUEST, quest);
    PlayerPrefs::SetInt(ConstNames::CURRENT_CHAPTER, 1);
    PlayerPrefs::SetInt(ConstNames::TUTORIAL, 2);
    PlayerPrefs::SetInt("MainTutorialPhase", phase);
    test::LevelSession::InstallSystemsForPictures(engine);
    std::string err;
    ASSERT_TRUE(SceneManager::LoadSceneNow(engine, ConstNames::LEVEL_1, &err)) << err;
    engine.StepFrames(6 * 60);
    if (AdsManagerNew* ads = AdsManagerNew::Instance.Get()) ads->CloseCard();
}

// The player stood at `at` (his feet), settled for a few frames.
void StandAt(Engine& engine, Vector3 at) {
    PlayerController* player = PlayerController::_playerController;
    player->node().SetPosition(at + Vector3(0, 0.8f, 0));
    player->bodyCapsule->Refresh();
    engine.StepFrames(3);
}

TEST(TutorialWindowTest, EachPhaseShowsItsArrowOutlineAndALineThatFits) {
    if (!Window::Open(1280, 720, "Tutorial", false)) return test::SkipOrFailWithoutWindow();
    const Phase phases[] = {
        {1, 0, {0.8f, 0, -19.5f}, {0.8f, 0.3f, -15.4f}, nullptr, 0, "TUTOR_OPEN_GATE"},
        {3, 1, {3.5f, 0, -18.5f}, {5, 0.2f, -15.3f}, nullptr, 0, "TUTOR_TAKE_CRATE"},
        {5, 1, {-7, 0, -17.5f}, {-7, 0.6f, -14}, nullptr, 0, "TUTOR_JUMP_FENC", false},
        {6, 2, {-12, 0, 2.5f}, {-14, 0.5f, 6.3f}, "Bottle (1)", 60, "TUTOR_TAKE_BOTTLE"},
        {7, 2, {-13, 0, 27}, {-8, 1.5f, 30}, "Window_F1_W", 360, "TUTOR_BREAK_WINDOW"},
        {8, 2, {-12.5f, 0, 9}, {-12.5f, 0, 12}, "GateKey", 60, "TUTOR_TAKE_KEY"},
        {9, 2, {1.2f, 0, -11.5f}, {1.4f, 1.2f, -13.9f}, "FirstGateLock", 60, "TUTOR_OPEN_GATE"},
        // Resumed at his house: the arrow first to the guide zone on the street before it.
        {10, 2, {0, 0, -32.5f}, {0, 0.3f, -29}, nullptr, 0, "TUTOR_LOOK_ROOM"},
        {11, 3, {0, 0, -27}, {0, 1.1f, -36}, "MyDoor", 360, "TUTOR_GO_HOME"},
    };
    for (const auto& [language, lang] : {std::pair{0, "en"}, std::pair{7, "de"}}) {
        for (const Phase& ph : phases) {
            SCOPED_TRACE(std::string(lang) + " phase " + std::to_string(ph.phase));
            test::LevelSession session;
            PlayerPrefs::SetInt(ConstNames::LANGUAGE, language);
            PlayerPrefs::SetInt(ConstNames::FIRST_LAUNCH, 1);  // the language chosen, not the system's
            Engine engine;
            LoadTutorialAt(engine, ph.quest, ph.phase);
            if (HasFatalFailure()) return;
            Renderer& renderer = *Renderer::Get();
            StandAt(engine, ph.stand);
            PlayerController::fpsController->TurnToward(ph.look);
            engine.StepFrames(20);
            MainTutorial& tutorial = *engine.Context().Get<MainTutorial>();
            ASSERT_EQ(tutorial.mainTextHint->Key(), ph.text);
            const std::string name =
                std::string("tutorial-") + std::to_string(ph.phase) + "-" + lang + ".png";
            renderer.RequestCapture(name);
            engine.Step();
            const ScreenCapture shot = renderer.LastCapture();
            ASSERT_EQ(shot.width, 1280);

            // The arrow: red before his eyes, where the camera puts it.
            Camera* eye = Camera::Main();
            TutorialArrow* arrow = tutorial.tutorailArrow.Get();
            ASSERT_TRUE(arrow);
            EXPECT_EQ(arrow->Shown(), ph.arrow);
            const Vector3 a = eye->WorldToScreenPoint(arrow->node().Position());
            const Vector2 arrowAt{a.x, shot.height - a.y};
            if (ph.arrow) {
                EXPECT_GT(CountNear(shot, arrowAt, 40,
                                    [](int r, int g, int b) { return r > 170 && g < 120 && b < 100; }),
                          100)
                    << "no arrow at " << arrowAt.x << ", " << arrowAt.y;
            }

            // The outline: the object's neighbourhood changes when its highlight goes off.
            if (ph.highlighted) {
                SceneObject* o = engine.Find(ph.highlighted);
                ASSERT_TRUE(TutorialHighlight::IsOn(o));
                const Vector3 s = eye->WorldToScreenPoint(o->node.Position());
                const Vector2 at{s.x, shot.height - s.y};
                TutorialHighlight::Set(o, false);
                renderer.RequestCapture("");
                engine.Step();
                EXPECT_GT(Differing(shot, renderer.LastCapture(), at, ph.rim), 30)
                    << "no outline to see on " << ph.highlighted << " at " << at.x << ", " << at.y;
            }

            // The line: inside the window, its text within its box.
            Text* line = tutorial.mainTextHint->text->gameObject()->GetComponent<Text>();
            RectTransform* rt = line->Rect();
            const UIRect r = rt->ScreenRect();
            EXPECT_GE(r.x, 0);
            EXPECT_LE(r.XMax(), 1280);
            EXPECT_GE(r.y, 0);
            EXPECT_LE(r.YMax(), 720);
            EXPECT_LE(line->PreferredSize().y, rt->Size().y + 1)
                << "'" << line->text << "' does not fit its line";
            EXPECT_GE(line->fontSize * rt->ScaleFactor(), 14) << "too small to read";
        }
    }
    Window::Close();
}

// A player at the keyboard is told the keys, not the touch screen's gestures, in every
// language, and the words fit the hint's box; a rebound key is named as it is now.
TEST(TutorialWindowTest, HintPicturesNameTheKeysAndFitInEveryLanguage) {
    if (!Window::Open(1280, 720, "Tutorial", false)) return test::SkipOrFailWithoutWindow();
    struct Hint {
        const char* name;
        const char* english;  // with the default keys
    } hints[] = {
        {"JoyHint", "Walk with W A S D"},
        {"CamMoveHint", "Hold the right mouse button and move the mouse to look around"},
        {"TaskHint", "Press T to read your task"},
        {"PushPullHint", "Press E to pick it up"},
        {"InvSlotHint", "Press 1 or click a slot to take the item in your hand"},
        {"HearingHint", "Running is loud: the neighbour hears it. Walk or crouch"},
        {"ThrowHint", "Hold Q to throw hard"},
    };
    test::LevelSession session;
    PlayerPrefs::SetInt(ConstNames::FIRST_LAUNCH, 1);
    Engine engine;
    test::LevelSession::InstallSystemsForPictures(engine);
    std::string err;
    ASSERT_TRUE(SceneManager::LoadSceneNow(engine, ConstNames::LEVEL_1, &err)) << err;
    engine.StepFrames(2);
    Localization& localization = *Localization::instance;
    for (int language = 0; language < int(localization.languages.size()); ++language) {
        localization.SetLanguage(language);
        for (const Hint& h : hints) {
            SCOPED_TRACE(std::string(h.name) + " in language " + std::to_string(language));
            SceneObject* hint = engine.Find(h.name, true);
            ASSERT_TRUE(hint);
            hint->SetActive(true);
            Text* text = hint->GetComponentsInChildren<Text>(true).at(0);
            if (language == 0) {
                EXPECT_EQ(text->text, h.english);
            }
            EXPECT_EQ(text->text.find('{'), std::string::npos) << text->text;
            RectTransform* rt = text->Rect();
            EXPECT_LE(text->PreferredSize().y, rt->Size().y + 1) << "'" << text->text << "' does not fit";
            hint->SetActive(false);
        }
    }
    localization.SetLanguage(0);
    ASSERT_TRUE(KeyBindings::BindKey(Action::Take, 0, Key::G).bound);
    SceneObject* take = engine.Find("PushPullHint", true);
    take->SetActive(true);
    EXPECT_EQ(take->GetComponentsInChildren<Text>(true).at(0)->text, "Press G to pick it up");
    KeyBindings::ResetToDefaults();
    Window::Close();
}

// The tutorial's line and the HUD's message line (a locked gate, a task done, a rewarded hint's
// text) show at once: neither may lie over the other, nor the line over the hearing hint.
TEST(TutorialWindowTest, TheLineLiesClearOfTheMessageLineAndTheHearingHint) {
    if (!Window::Open(1280, 720, "Tutorial", false)) return test::SkipOrFailWithoutWindow();
    test::LevelSession session;
    Engine engine;
    test::LevelSession::InstallSystemsForPictures(engine);
    std::string err;
    ASSERT_TRUE(SceneManager::LoadSceneNow(engine, ConstNames::LEVEL_1, &err)) << err;
    const char* names[] = {"MainTextHint", "PopupPanel", "HearingHint"};
    for (const char* name : names) {
        SceneObject* o = engine.Find(name, true);
        ASSERT_TRUE(o) << name;
        o->SetActive(true);
    }
    engine.Step();
    auto rect = [&](const char* name) {
        return engine.Find(name, true)->GetComponent<RectTransform>()->ScreenRect();
    };
    const UIRect line = rect("MainTextHint");
    for (const char* other : {"PopupPanel", "HearingHint"}) {
        const UIRect both = line.Intersect(rect(other));
        EXPECT_TRUE(both.width <= 0 || both.height <= 0)
            << "the tutorial's line lies over " << other << " by " << both.height << " pixels";
    }
    Window::Close();
}

// The window the bottle is thrown at shows its outline from the yard: nothing of the house's
// look lies over the pane (a pane of its own there would also stay whole once it breaks).
TEST(TutorialWindowTest, TheWindowsOutlineShowsFromTheYard) {
    if (!Window::Open(1280, 720, "Tutorial", false)) return test::SkipOrFailWithoutWindow();
    test::LevelSession session;
    Engine engine;
    LoadTutorialAt(engine, 2, 7);
    if (HasFatalFailure()) return;
    Renderer& renderer = *Renderer::Get();
    StandAt(engine, {-13, 0, 27});
    SceneObject* pane = engine.Find("Window_F1_W");
    ASSERT_TRUE(TutorialHighlight::IsOn(pane));
    PlayerController::fpsController->TurnToward(pane->node.Position());
    engine.StepFrames(20);
    renderer.RequestCapture("tutorial-window-outlined.png");
    engine.Step();
    const ScreenCapture lit = renderer.LastCapture();
    TutorialHighlight::Set(pane, false);
    renderer.RequestCapture("");
    engine.Step();
    const Vector3 s = Camera::Main()->WorldToScreenPoint(pane->node.Position());
    const Vector2 at{s.x, lit.height - s.y};
    // Round the middle of the pane, clear of the arrow below it.
    EXPECT_GT(Differing(lit, renderer.LastCapture(), at + Vector2{0, -40}, 12), 300)
        << "the pane at " << at.x << ", " << at.y << " shows no outline";
    Window::Close();
}

// The task panel open: no picture or line of the tutorial lies over it; closed, they are back.
TEST(TutorialWindowTest, TheHintsStepAsideWhileTheTaskPanelIsOpen) {
    if (!Window::Open(1280, 720, "Tutorial", false)) return test::SkipOrFailWithoutWindow();
    test::LevelSession session;
    Engine engine;
    LoadTutorialAt(engine, 0, 1);
    if (HasFatalFailure()) return;
    Renderer& renderer = *Renderer::Get();
    MainTutorial& tutorial = *engine.Context().Get<MainTutorial>();
    ASSERT_TRUE(tutorial.mainTextHint->Shown());
    engine.Find("TaskHint", true)->SetActive(true);
    SceneObject* hints = engine.Find("TutorialHints", true);
    // How much of the picture the tutorial's canvas changes, against one without it.
    auto hintsDrawn = [&](const char* name) {
        renderer.RequestCapture(name);
        engine.Step();
        const ScreenCapture with = renderer.LastCapture();
        hints->SetActive(false);
        renderer.RequestCapture("");
        engine.Step();
        hints->SetActive(true);
        return Differing(with, renderer.LastCapture(), {640, 360}, 359);
    };
    EXPECT_GT(hintsDrawn(""), 1000) << "the tutorial shows nothing to hide";
    UIElementsController& hud = *UIElementsController::Instance.Get();
    hud.panels.OpenTaskSPanel();
    engine.Step();
    EXPECT_EQ(hintsDrawn("tutorial-task-panel.png"), 0) << "the tutorial draws over the task panel";
    hud.panels.CloseTaskPanel();
    engine.Step();
    EXPECT_GT(hintsDrawn(""), 1000) << "the tutorial's hints did not come back";
    Window::Close();
}

// Home's door sits deep in its frame, which hides the rim round it: what the player sees is
// the glow over the leaf, and it has to read as the outline's yellow, not as a dull olive.
TEST(TutorialWindowTest, TheHomeDoorGlowsYellow) {
    if (!Window::Open(1280, 720, "Tutorial", false)) return test::SkipOrFailWithoutWindow();
    test::LevelSession session;
    Engine engine;
    LoadTutorialAt(engine, 3, 11);
    if (HasFatalFailure()) return;
    Renderer& renderer = *Renderer::Get();
    StandAt(engine, {0, 0, -27});
    SceneObject* door = engine.Find("MyDoor");
    ASSERT_TRUE(TutorialHighlight::IsOn(door));
    PlayerController::fpsController->TurnToward(door->node.Position() + Vector3(0, 0.6f, 0));
    // Through a whole blink, the dimmest moment included.
    for (int frame = 0; frame < 50; frame += 5) {
        engine.StepFrames(5);
        renderer.RequestCapture(frame == 0 ? "tutorial-home-door.png" : "");
        engine.Step();
        const ScreenCapture shot = renderer.LastCapture();
        const Vector3 s = Camera::Main()->WorldToScreenPoint(door->node.Position());
        const Vector2 at{s.x, shot.height - s.y};
        uint8_t px[4];
        shot.Pixel(int(at.x), int(at.y), px);
        SCOPED_TRACE("frame " + std::to_string(frame) + " at " + std::to_string(int(at.x)) + ", " +
                     std::to_string(int(at.y)));
        EXPECT_GT(px[0], 150) << "r " << int(px[0]) << " g " << int(px[1]) << " b " << int(px[2]);
        EXPECT_GT(px[1], 115) << "r " << int(px[0]) << " g " << int(px[1]) << " b " << int(px[2]);
        EXPECT_LT(px[2] * 2, px[1]) << "r " << int(px[0]) << " g " << int(px[1]) << " b " << int(px[2]);
    }
    Window::Close();
}

}  // namespace
