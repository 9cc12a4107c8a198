#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/enemies/EnemyController.h"
#include "game/foundation/ConstNames.h"
#include "game/hud/UIElementsController.h"
#include "game/player/FirstPersonController.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerRaycaster.h"
#include "game/quests/QuestController.h"
#include "game/world/BoltController.h"
#include "game/world/Doors.h"
#include "platform/core/Engine.h"
#include "platform/core/EventTrace.h"
#include "platform/core/Node.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "support/LevelLoad.h"
#include "support/LevelSession.h"
#include "support/UiClick.h"

using namespace qm;

namespace {

size_t At(const std::vector<std::string>& lines, const std::string& a, const std::string& b = "") {
    for (size_t i = 0; i < lines.size(); ++i)
        if (lines[i].find(a) != std::string::npos && lines[i].find(b) != std::string::npos) return i;
    return lines.size();
}

// The worked example of the game, step by step: a bottle thrown in the yard draws the
// neighbour off his round; he sees the player on the way and runs him down.
TEST(ThrownBottle, FromTouchToCapture) {
    test::LevelSession session;
    ASSERT_TRUE(session.prefsOpen);
    Engine engine;
    ASSERT_TRUE(test::LoadSavedGame(engine, ConstNames::LEVEL_1, {1, 3}));
    EventTrace::Capture();
    engine.StepFrames(2);
    ASSERT_EQ(QuestController::ActiveQuestNumber(), 3);
    EnemyController* neighbour = EnemyController::Instance;
    ASSERT_NE(neighbour, nullptr);
    PlayerController* pc = PlayerController::_playerController;
    UIElementsController* hud = UIElementsController::Instance.Get();
    ASSERT_TRUE(pc && hud);
    SceneObject* bottle = engine.FindByPath("/Level/Yard/Bottle");
    ASSERT_NE(bottle, nullptr) << "the level's bottle by the yard path";
    ASSERT_TRUE(bottle->CompareTag(ConstNames::MAP_OBJECT_TAG));

    // He stands in the yard a step from the bottle and looks at it.
    const Vector3 b = bottle->node.Position();
    // On his feet where he stands (no landing noise), a step from the bottle.
    const Vector3 stand{b.x, PlayerController::_playerTransform->Position().y, b.z - 1.4f};
    pc->PlaceAt(stand, Quaternion::Identity());
    engine.StepFrames(10);
    PlayerController::fpsController->TurnToward(b);
    engine.StepFrames(3);
    ASSERT_EQ(PlayerRaycaster::_findedItem.Get(), bottle);
    ASSERT_TRUE(hud->_pushPullButton->IsInteractable()) << "the take button becomes usable";

    // The take button carries it to the hand; a press over half a second throws it.
    ASSERT_TRUE(test::Click(engine, hud->_pushPullButton->gameObject()));
    ASSERT_EQ(PlayerController::_objInHands.Get(), bottle);
    PlayerController::fpsController->TurnToward(stand + Vector3{0, -0.6f, 4});
    engine.StepFrames(2);
    ASSERT_TRUE(test::Hold(engine, hud->_throwButton->gameObject(), 40));
    const bool heard = engine.StepUntil(
        [&] {
            return At(EventTrace::Captured(), "\"noise\"", "\"source\":\"impact\"") <
                   EventTrace::Captured().size();
        },
        60 * 3);
    ASSERT_TRUE(heard);
    const std::vector<std::string> impact = EventTrace::Captured();
    const std::string& line = impact[At(impact, "\"noise\"", "\"source\":\"impact\"")];
    EXPECT_EQ(At(impact, "\"source\":\"landing\""), impact.size()) << "standing and throwing is no landing";
    EXPECT_NE(line.find("\"level\":2"), std::string::npos) << line;

    const bool caught = engine.StepUntil(
        [&] {
            return At(EventTrace::Captured(), "player_caught", "neighbor") < EventTrace::Captured().size();
        },
        60 * 40);
    const std::vector<std::string> events = EventTrace::Captured();
    EventTrace::Close();
    for (const std::string& l : events)
        if (l.find("\"noise") != std::string::npos || l.find("enemy_state") != std::string::npos ||
            l.find("chase") != std::string::npos || l.find("caught") != std::string::npos ||
            l.find("thrown") != std::string::npos || l.find("carry") != std::string::npos)
            std::printf("%s\n", l.c_str());
    ASSERT_TRUE(caught);
    EXPECT_LT(At(events, "carry_start"), At(events, "thrown", "\"impulse\":10"));
    EXPECT_LT(At(events, "thrown"), At(events, "noise_heard", "\"audible\":true"));
    EXPECT_LT(At(events, "noise_heard", "\"audible\":true"), At(events, "enemy_state", "MoveToPosition"));
    EXPECT_LT(At(events, "enemy_state", "MoveToPosition"), At(events, "chase_start", "neighbor"));
    EXPECT_LT(At(events, "chase_start", "neighbor"), At(events, "player_caught", "neighbor"));
    EXPECT_LE(Vector3::Distance(neighbour->node().Position(), PlayerController::_playerTransform->Position()),
              2.5f);
    EXPECT_FALSE(PlayerController::fpsController->Enabled()) << "the capture freezes him";

    // His view turns to the neighbour's face and the revival pop-up opens.
    EventTrace::Capture();
    const bool popup = engine.StepUntil(
        [&] {
            return At(EventTrace::Captured(), "revival_popup", "\"shown\":true") <
                   EventTrace::Captured().size();
        },
        60 * 5);
    EventTrace::Close();
    EXPECT_TRUE(popup);
    Node* eye = PlayerController::fpsController->CameraNode();
    const Vector3 toFace =
        (neighbour->node().Position() + Vector3{0, 1.6f, 0} - eye->Position()).Normalized();
    EXPECT_GT(Vector3::Dot(eye->Forward(), toFace), 0.9f);
}

}  // namespace
