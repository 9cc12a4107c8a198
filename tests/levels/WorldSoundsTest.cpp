#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "game/enemies/EnemyController.h"
#include "game/foundation/ConstNames.h"
#include "game/foundation/SettingsMy.h"
#include "game/world/BoltController.h"
#include "game/world/BrokenGlass.h"
#include "game/world/Doors.h"
#include "game/world/ElectronicLockHelper.h"
#include "platform/core/Engine.h"
#include "platform/core/EventTrace.h"
#include "platform/core/Node.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/storage/PlayerPrefs.h"
#include "support/LevelLoad.h"
#include "support/LevelSession.h"

using namespace qm;

namespace {

struct Step {
    std::string clip;
    Vector3 pos;
    Vector3 neighbour;  // where he stood in the frame it started
};

// The neighbour's steps among the trace lines from `from` on.
void CollectSteps(const std::vector<std::string>& lines, size_t from, Vector3 neighbour,
                  std::vector<Step>& out) {
    for (size_t i = from; i < lines.size(); ++i) {
        const std::string& l = lines[i];
        if (l.find("\"event\":\"sound\"") == std::string::npos ||
            l.find("\"source\":\"Neighbour\"") == std::string::npos)
            continue;
        const size_t c = l.find("\"clip\":\"") + 8;
        Step s{l.substr(c, l.find('"', c) - c), {}, neighbour};
        const size_t p = l.find("\"position\":[");
        if (p == std::string::npos ||
            std::sscanf(l.c_str() + p + 12, "%f,%f,%f", &s.pos.x, &s.pos.y, &s.pos.z) != 3)
            continue;
        if (s.clip.find("Sounds/Steps/") == 0) out.push_back(s);
    }
}

// Night in the first level: the neighbour walks his patrol through the house, then runs out to
// a noise in the back garden. Each of his steps sounds where he stands, a walk's clip while he
// walks and a run's while he runs, by what is under him: the boards of his house, the lawn.
TEST(WorldSounds, TheNeighboursStepsSoundWhereHeWalksByGaitAndSurface) {
    test::LevelSession session;
    ASSERT_TRUE(session.prefsOpen);
    SettingsMy::Sounds(true);
    Engine engine;
    // No advert card pausing the night's start.
    ASSERT_TRUE(test::LoadSavedGame(engine, ConstNames::LEVEL_1, {2, 5, false}));
    EventTrace::Capture();
    EnemyController* neighbour = EnemyController::Instance;
    ASSERT_NE(neighbour, nullptr);

    std::vector<Step> walk, run;
    auto stepUntil = [&](std::vector<Step>& into, auto done, int frames) {
        for (int f = 0; f < frames && !done(); ++f) {
            const size_t before = EventTrace::Captured().size();
            engine.StepFrames(1);
            CollectSteps(EventTrace::Captured(), before, neighbour->node().Position(), into);
        }
    };
    stepUntil(
        walk, [&] { return walk.size() >= 6; }, 60 * 40);
    ASSERT_GE(walk.size(), 6u) << "no steps while he patrols; state " << EnemyStateName(neighbour->_state)
                               << " frame " << Time::frameCount << " events "
                               << EventTrace::Captured().size();

    // Loud noises: upstairs in his house, then in the back garden; he runs to each.
    auto runTo = [&](Vector3 to) {
        neighbour->WalkToDestination(to);
        stepUntil(
            run, [&] { return Vector3::Distance(neighbour->node().Position(), to) < 1.5f; }, 60 * 30);
    };
    runTo({-4, 3.1f, 32});
    const size_t indoors = run.size();
    runTo({-12, 0, 39});
    EventTrace::Close();

    for (const Step& s : walk) {
        EXPECT_LT(Vector3::Distance(s.pos, s.neighbour), 0.01f) << s.clip;
        EXPECT_NE(s.clip.find("Walk"), std::string::npos) << s.clip;
    }
    bool ranOnBoards = false, ranOnGrass = false;
    for (size_t i = 0; i < run.size(); ++i) {
        const Step& s = run[i];
        EXPECT_LT(Vector3::Distance(s.pos, s.neighbour), 0.01f) << s.clip;
        ranOnBoards |= i < indoors && s.clip.find("WoodRun") != std::string::npos;
        ranOnGrass |= i >= indoors && s.clip.find("GrassRun") != std::string::npos && s.pos.z > 36.5f;
    }
    EXPECT_TRUE(walk.front().clip.find("Wood") != std::string::npos) << walk.front().clip;
    std::string heard;
    for (const Step& s : run) heard += s.clip.substr(13) + " " + std::to_string(s.pos.z) + "; ";
    for (const Step& s : walk) heard += s.clip.substr(13) + " " + std::to_string(s.pos.z) + "; ";
    EXPECT_TRUE(ranOnBoards) << "no running steps on the boards indoors: " << heard;
    EXPECT_TRUE(ranOnGrass) << "no running steps on the lawn of the back garden";
}

// The level's things sound where they are (at night): the front door, the gate's bolt, a drawer, the
// monitor room's electronic lock, a window pane; each from its own object.
TEST(WorldSounds, TheHousesThingsSoundFromWhereTheyAre) {
    test::LevelSession session;
    ASSERT_TRUE(session.prefsOpen);
    SettingsMy::Sounds(true);
    Engine engine;
    // At night, with the monitor room's electronic lock in place.
    ASSERT_TRUE(test::LoadSavedGame(engine, ConstNames::LEVEL_1, {2, 6, false}));
    engine.StepFrames(60 * 8);
    EventTrace::Capture();
    struct Case {
        const char* object;
        const char* clip;
        void (*act)(SceneObject&);
    } cases[] = {
        {"Door1", "Sounds/DoorOpen", [](SceneObject& o) { o.GetComponent<Doors>()->OpenDoor(false); }},
        {"FirstGateLock", "Sounds/BoltLock",
         [](SceneObject& o) { o.GetComponent<BoltController>()->BoltLocked(false); }},
        {"CabinetDrawerTop", "Sounds/Drawer",
         [](SceneObject& o) { o.GetComponent<Doors>()->OpenDoor(false); }},
        {"MonitorLock", "Sounds/Sparks",
         [](SceneObject& o) { o.GetComponent<ElectronicLockHelper>()->OpenLock(); }},
        {"Window_F1_W", "Sounds/GlassBreak", [](SceneObject& o) { o.GetComponent<BrokenGlass>()->Break(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.object);
        SceneObject* o = engine.Find(c.object, true);
        ASSERT_NE(o, nullptr);
        const size_t before = EventTrace::Captured().size();
        c.act(*o);
        engine.StepFrames(2);
        std::string line;
        for (size_t i = before; i < EventTrace::Captured().size(); ++i)
            if (EventTrace::Captured()[i].find("\"event\":\"sound\"") != std::string::npos &&
                EventTrace::Captured()[i].find(std::string("\"source\":\"") + c.object + "\"") !=
                    std::string::npos)
                line = EventTrace::Captured()[i];  // the neighbour's steps go on meanwhile
        ASSERT_NE(line.find(std::string("\"clip\":\"") + c.clip + "\",\"source\":\"" + c.object + "\""),
                  std::string::npos)
            << line;
        Vector3 pos;
        ASSERT_EQ(
            std::sscanf(line.c_str() + line.find("\"position\":[") + 12, "%f,%f,%f", &pos.x, &pos.y, &pos.z),
            3);
        EXPECT_LT(Vector3::Distance(pos, o->node.Position()), 0.05f) << line;
    }
    EventTrace::Close();
}

}  // namespace
