// What the bot makes of the trace and the HUD's snapshot, and where its own steps put it.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "bot/BotSenses.h"
#include "bot/BotSteering.h"

namespace qm {
namespace {

// Time follows from the frame at 60 a second, so Step(30, ...) comes half a second after Step(0,
// ...).
std::string Step(int frame, float x, float z, int level = 1) {
    return "{\"frame\":" + std::to_string(frame) + ",\"time\":" + std::to_string(frame / 60.0) +
           ",\"event\":\"noise\",\"level\":" + std::to_string(level) + ",\"source\":\"step\",\"position\":[" +
           std::to_string(x) + ",0.77," + std::to_string(z) + "]}";
}

TEST(BotSenses, ReadsWhatThePlayerWouldKnowFromTheTrace) {
    BotSenses s;
    const std::vector<std::string> lines = {
        R"({"frame":1,"time":0,"event":"quest_start","quest":3,"next":false})",
        R"({"frame":2,"time":0.1,"event":"look_target","name":"GateLock"})",
        R"({"frame":3,"time":0.2,"event":"golden_apples","balance":50,"change":50})",
        R"({"frame":4,"time":0.3,"event":"player_caught","by":"neighbor","distance":2.4})",
        R"({"frame":5,"time":0.4,"event":"revival_popup","shown":true,"opening":1})",
        R"({"frame":6,"time":0.5,"event":"revival","opening":1})",
        R"({"frame":6,"time":0.5,"event":"golden_apples","balance":0,"change":-50})",
        R"({"frame":7,"time":0.6,"event":"advert","kind":"rewarded","outcome":"shown"})",
        R"({"frame":8,"time":0.7,"event":"sound","clip":"Sounds/Steps/WoodRun1","source":"Neighbour","position":[1,3.2,26],"gain":0.1,"occlusion":0})",
        R"({"frame":9,"time":0.8,"event":"quest_finish","quest":3})",
        R"({"frame":9,"time":0.8,"event":"quest_start","quest":3,"next":false})",
        "not json at all",
        R"({"frame":10,"time":0.9,"event":"game_over","stage":"panel","key":null})",
    };
    // The line that is not JSON must be skipped without ending the reading: the game_over after it
    // still has to arrive.
    for (const std::string& l : lines) s.ReadEvent(l);
    EXPECT_EQ(s.quest, 3);
    EXPECT_EQ(s.questStarts, 2) << "a quest begun again counts as a start";
    EXPECT_EQ(s.questsFinished, 1);
    EXPECT_EQ(s.lookTarget, "GateLock");
    EXPECT_EQ(s.catches, 1);
    EXPECT_EQ(s.revivals, 1);
    // The popup's event opened it and the revival's event shut it again, so the order of the two
    // matters.
    EXPECT_FALSE(s.revivalOpen);
    // The balance rose by 50 and then fell by 50. Just the fall counts as spending, so this is 50
    // and not 0.
    EXPECT_EQ(s.applesSpent, 50);
    // One advert event sets both flags: its outcome says it was shown, its kind that it was
    // rewarded.
    EXPECT_TRUE(s.advertShown);
    EXPECT_TRUE(s.advertRewarded);
    EXPECT_FLOAT_EQ(s.neighbourHeard.y, 3.2f);
    EXPECT_TRUE(s.gameOver);
    EXPECT_DOUBLE_EQ(s.gameTime, 0.9);

    s.ReadHud(
        R"({"frame":10,"buttons":[{"name":"Slot2","interactable":true,"face":"InventorySprites/Shocker",)"
        R"("rect":[340,8,60,60]}],"texts":[{"name":"NoteText","text":"Code: 4071"}],"task":"Get in",)"
        R"("hint":"","minimap":[]})");
    // Button gives a null pointer for a name not on the screen, as Jump shows below, so this check
    // stops the test before the pointer is used.
    ASSERT_NE(s.Button("Slot2"), nullptr);
    EXPECT_EQ(s.Button("Slot2")->face, "InventorySprites/Shocker");
    // The rect is left, top, width and height: 340 + 60 / 2 = 370.
    EXPECT_FLOAT_EQ(s.Button("Slot2")->Center().x, 370);
    EXPECT_EQ(s.Text("NoteText"), "Code: 4071");
    EXPECT_EQ(s.task, "Get in");
    EXPECT_EQ(s.Button("Jump"), nullptr);
}

TEST(BotSteering, TwoStepsStraightAheadAreAHeadingAndAWallStopsTheCount) {
    BotSenses senses;
    BotSteering steer;
    const float dt = 1.0f / 60;
    // Walking straight on, north-east: a step at each metre.
    senses.ReadEvent(Step(0, 0, 0));
    // A single step fixes the place, but a heading needs a second one to draw a line between them.
    steer.Observe(senses, dt);
    EXPECT_TRUE(steer.Located());
    EXPECT_FALSE(steer.HeadingKnown());
    for (int f = 0; f < 30; ++f) steer.Applied({0.5f, 0, 0, 0}, dt);
    senses.ReadEvent(Step(30, 0.7071f, 0.7071f));
    steer.Observe(senses, dt);
    ASSERT_TRUE(steer.HeadingKnown());
    // Yaw is counted from +z toward +x, so equal gains in x and z give 45 degrees.
    EXPECT_NEAR(steer.Yaw(), 45, 0.5);
    // The target has the bot's own x, so its bearing is 0, and 0 - 45 = -45: a negative error
    // means turn left.
    EXPECT_NEAR(steer.YawError({0.7071f, 0, 10}), -45, 0.5) << "north of him is to his left";
    // Its own turn is counted: 90 degrees right faces south-east.
    for (int f = 0; f < 15; ++f) steer.Applied({0, 0, 6, 0}, dt);
    // The third value is a turn in degrees per frame: 15 frames of 6 make 90, and 45 + 90 = 135.
    // No new step was needed for it.
    EXPECT_NEAR(steer.Yaw(), 135, 0.5);
    // No step comes (a wall): the count of its own walking stops short of the last step's place.
    for (int f = 0; f < 600; ++f) steer.Applied({0.5f, 0, 0, 0}, dt);
    const Vector3 p = steer.Position();
    // Ten seconds of forward stick without a step would carry the reckoned place far off, so it
    // may run at most kMaxAheadOfStep beyond the last step heard. The 0.05 is slack for the
    // comparison.
    EXPECT_LT(std::hypot(p.x - 0.7071f, p.z - 0.7071f), BotSteering::kMaxAheadOfStep + 0.05f);
}

}  // namespace
}  // namespace qm
