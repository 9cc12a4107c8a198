// When the bot comes out of hiding and where it runs, from what it last heard.
#include <gtest/gtest.h>

#include <string>

#include "bot/BotHiding.h"
#include "bot/BotSenses.h"

namespace qm {
namespace {

// Writes a trace line by hand as JSON. The frame, clip, gain and occlusion are fixed, so a test
// varies just the time, the source and the place.
std::string Sound(double time, const char* source, Vector3 p) {
    return "{\"frame\":1,\"time\":" + std::to_string(time) +
           ",\"event\":\"sound\",\"clip\":\"x\",\"source\":\"" + source + "\",\"position\":[" +
           std::to_string(p.x) + "," + std::to_string(p.y) + "," + std::to_string(p.z) +
           "],\"gain\":0.1,\"occlusion\":0}";
}
// Carries a time and an empty look target, so it moves the senses' clock on without a new sound.
// After a sound at 100, At(100.5) leaves that sound half a second old.
std::string At(double time) {
    return "{\"frame\":2,\"time\":" + std::to_string(time) + ",\"event\":\"look_target\",\"name\":\"\"}";
}

TEST(BotHiding, WhatItHeardOfTheNeighbourSaysWhetherToStayHidden) {
    const Vector3 hall{1, 0.87f, 27};
    struct Case {
        Vector3 neighbour;
        double heardAgo;
        // The two flags are not opposites: both are false when the sound is old or his place is
        // doubtful, and no row has both true.
        bool away, near;
        const char* why;
    } cases[] = {
        {{-2, 3.2f, 32}, 0.5, true, false, "upstairs, west of the stairs"},
        {{5.6f, 3.2f, 32}, 0.5, false, false, "upstairs at the stairs' head: about to come down"},
        {{5.6f, 1.6f, 28}, 0.5, false, true, "on the stairs, near"},
        {{2, 0.1f, 39}, 0.5, true, false, "out in his back garden"},
        {{-12, 0.1f, 39}, 0.5, false, false, "in his back garden's west: he sees in through the windows"},
        {{1.5f, 0.2f, 31}, 0.5, false, true, "in the hall"},
        {{1.5f, 0.2f, 31}, 5.0, false, false, "in the hall, but long ago"},
        {{-2, 3.2f, 32}, 5.0, false, false, "upstairs, long ago: he may be anywhere now"},
    };
    // Each case gets fresh senses, so no earlier sound can answer for it. The stairs' head lies
    // about 7.2 from the hall point, inside the limit of 8, and still must not count as near:
    // distance alone does not decide.
    for (const Case& c : cases) {
        BotSenses s;
        s.ReadEvent(Sound(100, "Neighbour", c.neighbour));
        s.ReadEvent(At(100 + c.heardAgo));
        EXPECT_EQ(NeighbourAway(s), c.away) << c.why;
        EXPECT_EQ(NeighbourNear(s, hall, 8), c.near) << c.why;
    }
    // The same x and z as the first case, heard 0.2 seconds ago, but a chase has begun since, and
    // that must outweigh the place.
    BotSenses chased;
    chased.ReadEvent(Sound(100, "Voice", {-2, 4.8f, 32}));
    chased.ReadEvent(R"({"frame":3,"time":100.2,"event":"chase_start","enemy":"neighbor"})");
    EXPECT_FALSE(NeighbourAway(chased)) << "upstairs, but after him";
}

TEST(BotHiding, TheOfficersStripIsCrossedBehindHisBack) {
    const Vector3 hole{-11.25f, 0, -16.2f};
    struct Case {
        // Two steps are needed because one gives a place but no direction: from -2 to -1.2 x
        // grows, so he walks east. The third case ends at -11.2, just 0.05 past the hole's x of
        // -11.25, so the right direction is not enough without some distance.
        float from, to;  // his last two steps' x, half a second apart
        double heardAgo;
        bool clear;
        const char* why;
    } cases[] = {
        {-2, -1.2f, 0.2, true, "walking east, past the hole"},
        {-1.2f, -2, 0.2, false, "walking west, toward it"},
        {-12, -11.2f, 0.2, false, "walking east, still beside it"},
        {5, 5.8f, 3.0, false, "walking east, but not heard for a while"},
    };
    for (const Case& c : cases) {
        BotSenses s;
        s.ReadEvent(Sound(50, "Officer", {c.from, 0.1f, -17}));
        s.ReadEvent(Sound(50.5, "Officer", {c.to, 0.1f, -17}));
        // Ages the second step, not the first, so heardAgo counts from the last place he was
        // heard.
        s.ReadEvent(At(50.5 + c.heardAgo));
        EXPECT_EQ(OfficerClear(s, hole), c.clear) << c.why;
    }
}

TEST(BotHiding, ItRunsWhereAChaseEndsAndNeverPastHim) {
    const std::vector<Vector3>& yard = FleePlaces("SimpleGameLevel");
    ASSERT_FALSE(yard.empty());
    EXPECT_TRUE(FleePlaces("MainMenu").empty());
    // In the hall, the neighbour at the foot of the stairs: out to the yard, 22 m or more from him.
    const Vector3 hall{0, 0, 27}, stairs{5.6f, 0, 27};
    const Vector3 to = FleeTarget(yard, hall, stairs);
    // Measured over x and z, so a difference in height cannot help to reach the 22.
    EXPECT_GE(std::hypot(to.x - stairs.x, to.z - stairs.z), 22) << to.x << " " << to.z;
    // Beside the porch, the neighbour between him and the yard: the place behind himself.
    const std::vector<Vector3> two{{0, 0, 0}, {0, 0, 60}};
    // Both places are 30 from the bot, so its own distance cannot choose between them. The
    // neighbour at z 20 stands on the way to z 0, which leaves z 60.
    const Vector3 back = FleeTarget(two, {0, 0, 30}, {0, 0, 20});
    EXPECT_FLOAT_EQ(back.z, 60);
}

}  // namespace
}  // namespace qm
