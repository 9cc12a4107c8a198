// What the bot makes of the laboratory's trace, of a full inventory and of the game-over panel
// on the screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bot/BotRoutes.h"
#include "bot/BotSenses.h"

namespace qm {
namespace {

// One BotSenses reads the whole run, so each block of checks rests on the events before it: the
// first batch sets the states, the second reverses most of them, and the new scene clears what is
// left.
TEST(BotSensesLab, KeepsWhatTheTraceToldOfDoorsLocksHandsAndTheNeighbour) {
    BotSenses s;
    for (
        const char* l : {
            R"({"frame":1,"time":1,"event":"unlock","name":"CardReaderGreen","device":"card_reader","door":"LabStoreDoor"})",
            R"({"frame":2,"time":2,"event":"door_move","name":"LabStoreDoor","kind":"door","open":true,"by":"player"})",
            R"({"frame":3,"time":3,"event":"slot_to_hand","item":"AlienKey"})",
            R"({"frame":4,"time":4,"event":"quest_kind","kind":"InitBasementQuest","state":"neighbour_down","quest":11,"name":null})",
            R"({"frame":5,"time":5,"event":"lever_combination","name":"LeverRow","right":true})",
            R"({"frame":6,"time":6,"event":"drone_state","name":"LabDrone","state":"Alarm"})",
            R"({"frame":7,"time":7,"event":"sound","clip":"Sounds/CameraRed","source":"LabDrone","position":[-2,2.6,11],"gain":0.3,"occlusion":0})",
        })
        s.ReadEvent(l);
    EXPECT_TRUE(s.unlocked.count("CardReaderGreen"));
    // Indexing the map adds a false entry for an unknown door, so the later check for a closed
    // door means something because this one first saw it open.
    EXPECT_TRUE(s.doorOpen["LabStoreDoor"]);
    EXPECT_EQ(s.inHand, "AlienKey");
    EXPECT_TRUE(s.neighbourDown);
    EXPECT_TRUE(s.leversRight);
    // Holds the alarming drone's name, not a flag, and is an empty string when none alarms, as
    // after the knock-out below.
    EXPECT_EQ(s.droneAlarming, "LabDrone");
    EXPECT_FLOAT_EQ(s.droneHeard.y, 2.6f);

    for (
        const char* l : {
            R"({"frame":8,"time":8,"event":"door_move","name":"LabStoreDoor","kind":"door","open":false,"by":"neighbor"})",
            R"({"frame":9,"time":9,"event":"key_activated","item":"AlienKeyActivated"})",
            R"({"frame":10,"time":10,"event":"quest_kind","kind":"InitBasementQuest","state":"neighbour_away","quest":11,"name":null})",
            R"({"frame":11,"time":11,"event":"drone_state","name":"LabDrone","state":"KnockedOut"})",
            R"({"frame":11,"time":11,"event":"turret_switch","name":"LabTurret","on":false})",
        })
        s.ReadEvent(l);
    EXPECT_TRUE(s.turretsOff.count("LabTurret"));
    // The neighbour closed it this time, so a door's state follows whoever moves it, not just the
    // player.
    EXPECT_FALSE(s.doorOpen["LabStoreDoor"]);
    EXPECT_EQ(s.inHand, "") << "the activated key took the old one's place, not the hand";
    EXPECT_FALSE(s.neighbourDown);
    EXPECT_TRUE(s.droneKnockedOut);
    EXPECT_EQ(s.droneAlarming, "");

    // A new level: nothing of the last one holds.
    s.ReadEvent(R"({"frame":12,"time":12,"event":"scene_loaded","name":"Level_2"})");
    EXPECT_TRUE(s.unlocked.empty());
    // Nothing in the second batch touched the levers, so they were still right until the scene
    // loaded.
    EXPECT_FALSE(s.leversRight);
    EXPECT_TRUE(s.turretsOff.empty()) << "a reloaded level's turret is on again";

    // The valve fitted from the hand leaves it empty.
    s.ReadEvent(R"({"frame":13,"time":13,"event":"slot_to_hand","item":"Water Valve"})");
    // The item removed is the one in hand, and drop is false: the hand empties although nothing
    // was thrown away.
    s.ReadEvent(R"({"frame":14,"time":14,"event":"inventory_remove","item":"Water Valve","drop":false})");
    EXPECT_EQ(s.inHand, "");
}

TEST(BotSensesLab, AFullInventoryThrowsOutWhatTheRestOfTheGameNeedsLeast) {
    struct Case {
        std::vector<std::string> items;
        const char* dropped;
    };
    // The choice depends on what else is carried. With AlienKey or AlienKeyActivated the green
    // card goes, even from four items; without either, the battery goes before the card. The
    // Shocker goes before both, and an empty string means that nothing need be dropped.
    const Case cases[] = {
        {{"Blaster", "Shocker", "Battery", "Nippers", "Card Green"}, "Shocker"},
        {{"Blaster", "Battery", "Nippers", "Card Green", "AlienKeyActivated"}, "Card Green"},
        {{"Blaster", "Battery", "Nippers", "Card Green", "Apple"}, "Battery"},
        {{"Blaster", "Nippers", "Card Green", "AlienKey"}, "Card Green"},
        {{"Blaster", "Nippers", "Card Green"}, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(ItemToDrop(c.items), c.dropped) << c.items.size() << " items";
}

TEST(BotSensesLab, TheGameOverPanelCountsOnceItHasStoodHalfASecond) {
    // Has the same ToMenu button as the pause panel below, but also the Title and Body texts,
    // which are what tell the two apart.
    const std::string panel =
        R"({"buttons":[{"name":"ToMenu","interactable":true,"rect":[380,120,520,130]}],)"
        R"("texts":[{"name":"Title","text":"The end"},{"name":"Body","text":"You got away."}],"puzzle":null})";
    const std::string pause =
        R"({"buttons":[{"name":"ToMenu","interactable":true,"rect":[80,40,380,90]}],"texts":[],"puzzle":null})";
    BotSenses s;
    // These snapshots must not count toward the end either: the first game-over panel after them
    // still leaves gameOver false.
    for (int i = 0; i < 100; ++i) s.ReadHud(pause);
    EXPECT_FALSE(s.gameOver) << "the pause panel's button alone is no end";
    s.ReadHud(panel);
    EXPECT_FALSE(s.gameOver) << "a scene's first frame may show what its start hides";
    // Starts at 1 because the panel was already read once above, which makes exactly
    // kGameOverFrames readings in a row.
    for (int i = 1; i < BotSenses::kGameOverFrames; ++i) s.ReadHud(panel);
    EXPECT_TRUE(s.gameOver);
}

}  // namespace
}  // namespace qm
