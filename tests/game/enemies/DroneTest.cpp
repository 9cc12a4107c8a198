#include <gtest/gtest.h>

#include "EnemyFixture.h"
#include "game/enemies/AlienProbe.h"
#include "game/enemies/ProbeAI.h"
#include "game/foundation/SettingsMy.h"
#include "platform/core/Log.h"

namespace qm {
namespace {

// A drone hovering between two points 10 m apart, its sight and flight injected: the test
// says whether a wall stands between it and the player, and the drone flies straight.
struct DroneFixture : test::EnemyFixture {
    ProbeAI* drone = nullptr;
    bool wall = false;

    void Build(int points = 2) {
        SettingsMy::_vibration = true;
        AddPlayer({0, 0, 40});
        SceneObject* route = engine.CreateObject("DroneRoute");
        SceneObject* d = engine.CreateObject("Drone");
        d->tag = "Drone";
        drone = d->AddComponent<ProbeAI>();
        drone->speed = 5;
        drone->agroDistance = 12;
        for (int i = 0; i < points; ++i) {
            static const char* const kNames[] = {"P0", "P1", "P2"};
            SceneObject* p = engine.CreateObject(kNames[i], route);
            p->node.SetPosition({i * 10.0f, 0, 0});
            drone->movePoints.push_back(&p->node);
        }
        drone->lineBlocked = [this](Vector3, Vector3) { return wall; };
        EventTrace::Capture();
        engine.StepFrames(1);
    }
    // The player beside the drone, wherever it hovers now.
    void Beside() { Put(drone->node().Position() + Vector3{0, 0, 5}); }
    int InState(const char* state) {
        std::string field = "\"state\":\"";
        field += state;
        field += '"';
        return Count({"\"drone_state\"", field.c_str()});
    }
};

struct SightCase {
    const char* name;
    float firstLook;  // seconds in sight, then hidden 0.5 s, then in sight again
    float secondLook;
    bool alarm;
};

struct DroneSight : DroneFixture, ::testing::WithParamInterface<SightCase> {};

TEST_P(DroneSight, OnlyThreeSecondsOfUnbrokenSightRaiseTheAlarm) {
    const SightCase& c = GetParam();
    Build();
    Beside();
    Run(c.firstLook);
    wall = true;
    Run(0.5f);
    wall = false;
    Run(c.secondLook);
    EXPECT_EQ(InState("Alarm") > 0, c.alarm);
    EXPECT_EQ(player->noiseLevel == 3, c.alarm);
    EXPECT_EQ(Count({"\"event\":\"noise\"", "\"level\":3,\"source\":\"drone\""}) > 0, c.alarm);
}

INSTANTIATE_TEST_SUITE_P(Cases, DroneSight,
                         ::testing::Values(SightCase{"HiddenAfter2_5sThenSeen2_9s", 2.5f, 2.9f, false},
                                           SightCase{"HiddenAfter2_5sThenSeen3_2s", 2.5f, 3.2f, true},
                                           SightCase{"Seen3_2sAtOnce", 3.2f, 0, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DroneFixture, TheAlarmVibratesOncePerSighting) {
    Build();
    Beside();
    Run(6);  // 3 s of alarm, every frame
    EXPECT_EQ(Count({"\"vibrate\""}), 1);
    wall = true;
    Run(0.5f);
    wall = false;
    Run(3.5f);
    EXPECT_EQ(Count({"\"vibrate\""}), 2);
    EXPECT_EQ(InState("Alarm"), 2);
}

TEST_F(DroneFixture, ASecondProjectileWhileKnockedOutDoesNothing) {
    Build();
    Beside();
    drone->ParalizeDrone({0, 0, 1});
    Run(10);
    drone->ParalizeDrone({0, 0, 1});
    EXPECT_FALSE(drone->CanSeePlayer());
    EXPECT_EQ(InState("Sighting"), 0);
    Run(5.1f);  // 15 s after the first hit, not the second
    EXPECT_EQ(InState("KnockedOut"), 1);
    EXPECT_EQ(InState("Recovering"), 1);
    EXPECT_EQ(drone->droneState, ProbeState::Work);
}

TEST_F(DroneFixture, ItPatrolsToADifferentPointEachTime) {
    Build(3);
    std::vector<int> visited{drone->curPoint};
    for (int i = 0; i < 60 * 30; ++i) {
        engine.StepFrames(1);
        if (drone->curPoint != visited.back()) visited.push_back(drone->curPoint);
    }
    ASSERT_GE(visited.size(), 5u);
    for (size_t i = 1; i < visited.size(); ++i) EXPECT_NE(visited[i], visited[i - 1]);
}

TEST_F(DroneFixture, ADroneWithOnePointSaysSoAndOnlyWatches) {
    Log::ClearRecent();
    Build(1);
    Run(5);
    EXPECT_TRUE(Log::RecentContains("at least two movePoints"));
    Beside();
    Run(3.2f);
    EXPECT_EQ(InState("Alarm"), 1);
}

TEST_F(DroneFixture, TheProbeTurnsRedThreeSecondsAfterItFindsThePlayer) {
    AddPlayer({0, 0, 40});
    SceneObject* o = engine.CreateObject("AlienProbe");
    auto* probe = o->AddComponent<AlienProbe>();
    probe->flyTo = [](Vector3, float) {};
    auto* second = engine.CreateObject("AlienProbe2")->AddComponent<AlienProbe>();
    EventTrace::Capture();
    engine.StepFrames(1);
    EXPECT_EQ(AlienProbe::alien, probe);
    (void)second;
    Put({0, 0, 10});
    Run(2.9f);
    EXPECT_FALSE(probe->Alarmed());
    Run(0.2f);
    EXPECT_TRUE(probe->Alarmed());
    Put({0, 0, 100});
    Run(5);
    EXPECT_EQ(Count({"\"probe_alarm\""}), 1);
}

}  // namespace
}  // namespace qm
