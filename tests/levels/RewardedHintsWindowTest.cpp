// The rewarded hints as the player sees them at 1280 x 720, written beside the test binary
// for a person to look at: the quest timer's tips panel (hint-tips.png), the task panel with
// its hint button (hint-task-panel-asking.png) and, after the advert, its hint line
// (hint-task-panel.png), quest 1's crate on the street, outlined, with the arrow and the
// pop-up line (hint-target.png), and the free first hint's offer (hint-free-offer.png).
#include <gtest/gtest.h>

#include <string>

#include "game/foundation/ConstNames.h"
#include "game/foundation/Localization.h"
#include "game/foundation/SceneController.h"
#include "game/hints/AdHintsController.h"
#include "game/hud/UIElementsController.h"
#include "game/player/FirstPersonController.h"
#include "game/player/PlayerController.h"
#include "game/quests/TutorialHighlight.h"
#include "game/services/AdsManagerNew.h"
#include "platform/core/Engine.h"
#include "platform/core/Node.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/io/SceneManager.h"
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Text.h"
#include "support/LevelSession.h"
#include "support/TestWindow.h"
#include "support/UiClick.h"

using namespace qm;

namespace {

TEST(RewardedHintsWindowTest, TheTipsTheTaskPanelAndTheHintedCrate) {
    if (!Window::Open(1280, 720, "Rewarded hints", false)) return test::SkipOrFailWithoutWindow();
    {
        test::LevelSession session;
        ASSERT_TRUE(session.prefsOpen);
        SceneController::fromGame = SceneController::catchUp = false;
        Time::timeScale = 1;
        Engine engine;
        PlayerPrefs::SetInt(ConstNames::CURRENT_QUEST, 1);
        PlayerPrefs::SetInt(ConstNames::CURRENT_CHAPTER, 1);
        Renderer& renderer = test::LevelSession::InstallSystemsForPictures(engine);
        std::string err;
        ASSERT_TRUE(SceneManager::LoadSceneNow(engine, ConstNames::LEVEL_1, &err)) << err;
        engine.StepFrames(6 * 60);
        auto closeCard = [] {
            if (AdsManagerNew* ads = AdsManagerNew::Instance.Get())
                if (ads->Showing() != AdsManagerNew::Card::None) ads->CloseCard();
        };
        closeCard();
        UIElementsController& hud = *UIElementsController::Instance.Get();
        auto capture = [&](const char* file) {
            engine.StepFrames(3);
            renderer.RequestCapture(file);
            engine.Step();
            EXPECT_EQ(renderer.LastCapture().width, 1280) << file;
        };

        hud.panels.OpenRewardedTips();
        capture("hint-tips.png");
        hud.CloseRewardedHintPanel();

        // On the street before the fence, the crate in view, he asks and watches the advert.
        Node* player = PlayerController::_playerTransform.Get();
        player->SetPosition({2.6f, 0.8f, -19.0f});
        engine.StepFrames(5);
        SceneObject* crate = engine.Find("newBox", true);
        PlayerController::fpsController->TurnToward(crate->node.Position());
        engine.StepFrames(5);
        hud.OpenTaskSPanel();
        capture("hint-task-panel-asking.png");
        ASSERT_TRUE(test::Click(engine, engine.Find("TaskHintButton")));
        AdsManagerNew* ads = AdsManagerNew::Instance.Get();
        ASSERT_TRUE(
            engine.StepUntil([&] { return ads->Showing() == AdsManagerNew::Card::Rewarded; }, 60 * 8));
        ASSERT_TRUE(engine.StepUntil([&] { return ads->Showing() == AdsManagerNew::Card::None; }, 60 * 8));
        EXPECT_EQ(AdHintsController::Instance->HintTarget(), crate);
        EXPECT_TRUE(TutorialHighlight::IsOn(crate));
        engine.StepFrames(20);
        capture("hint-target.png");
        EXPECT_TRUE(TutorialHighlight::IsOn(crate)) << "the outline went before the picture";

        hud.OpenTaskSPanel();
        EXPECT_EQ(hud._hintTaskText->text, Localization::Get("HINT_QUEST0"));
        capture("hint-task-panel.png");
        hud.CloseTaskPanel();

        // The free first hint's offer, as chapter 2 shows it.
        PlayerPrefs::SetInt(ConstNames::CURRENT_CHAPTER, 2);
        AdHintsController::Instance->ShowFirstRewardHint();
        ASSERT_TRUE(AdHintsController::Instance->FirstRewardOffered());
        capture("hint-free-offer.png");
        AdHintsController::Instance->CloseFirstRewardHint();
    }
    Window::Close();
}

}  // namespace
