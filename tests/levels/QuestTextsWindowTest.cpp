// The chapter-3 tasks as the player reads them: each of quests 8 to 14 started in the
// basement level at 1280 x 720, the task panel opened, and its picture written beside the
// test binary (quest-8.png .. quest-14.png) for a person to read against the walk-through.
// Each task is its own text, and no two quests in a row show the same one.
#include <gtest/gtest.h>

#include <string>

#include "game/foundation/ConstNames.h"
#include "game/foundation/Localization.h"
#include "game/foundation/MyConstants.h"
#include "game/hud/UIElementsController.h"
#include "game/quests/QuestController.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"
#include "platform/ui/Text.h"
#include "support/LevelLoad.h"
#include "support/LevelSession.h"
#include "support/TestWindow.h"

using namespace qm;

namespace {

TEST(QuestTextsWindowTest, EachChapterThreeQuestShowsATaskOfItsOwn) {
    if (!Window::Open(1280, 720, "Quest texts", false)) return test::SkipOrFailWithoutWindow();
    {
        test::LevelSession session;
        ASSERT_TRUE(session.prefsOpen);
        Engine engine;
        Renderer& renderer = test::LevelSession::InstallSystemsForPictures(engine);
        ASSERT_TRUE(test::LoadScene(engine, ConstNames::LEVEL_2));
        engine.StepFrames(6 * 60);  // the opening curtain has cleared
        QuestController& quests = *QuestController::Instance.Get();
        UIElementsController& hud = *UIElementsController::Instance.Get();
        std::string before;
        for (int q = 8; q <= 14; ++q) {
            quests.StartQuest(quests.QuestByNumber(q), true);
            if (!hud._taskPanel->ActiveSelf()) quests.TaskQuestPanelEnabler();
            engine.StepFrames(20);
            const std::string task = hud._taskText->text;
            EXPECT_EQ(task, Localization::Get(MyConstants::QuestDescriptionKey(q))) << q;
            EXPECT_NE(task, before) << "quest " << q << " repeats the task before it";
            before = task;
            renderer.RequestCapture("quest-" + std::to_string(q) + ".png");
            engine.Step();
            EXPECT_EQ(renderer.LastCapture().width, 1280);
        }
    }
    Window::Close();
}

}  // namespace
