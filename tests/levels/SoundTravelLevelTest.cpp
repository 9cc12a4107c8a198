#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "game/enemies/EnemyController.h"
#include "game/player/PlayerController.h"
#include "game/world/Doors.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/EventTrace.h"
#include "platform/core/Node.h"
#include "support/LevelLoad.h"
#include "support/LevelSession.h"

using namespace qm;

namespace {

struct Spot {
    const char* name;
    Vector3 at;
    AudioSource* source = nullptr;
};

// The player in the front yard, 8 in front of the neighbour's closed front door, hears
// sounds about the house: what he could see is clear, the rest is muffled the more the
// longer the walk from it is, and the front door's leaf muffles what is straight behind it.
TEST(SoundTravelLevel, TheHouseMufflesWhatThePlayerCannotSee) {
    test::LevelSession session;
    ASSERT_TRUE(session.prefsOpen);
    Engine engine;
    ASSERT_TRUE(test::LoadSavedGame(engine, ConstNames::LEVEL_1, {1, 3}));
    EventTrace::Capture();
    engine.StepFrames(2);
    PlayerController* pc = PlayerController::_playerController;
    Doors* front = engine.FindByPath("/Level/NeighbourHouse/Door1")->GetComponent<Doors>();
    ASSERT_TRUE(pc && front && EnemyController::Instance);
    pc->PlaceAt({0, 0.8f, 16}, Quaternion::Identity());
    engine.StepFrames(10);

    std::vector<Spot> spots = {{"InTheYard", {-4, 1.2f, 19}},
                               {"BehindTheFrontDoor", {0, 1.5f, 25.3f}},
                               {"InTheHall", {5, 1.2f, 27}},
                               {"Upstairs", {-4, 4.2f, 32}}};
    auto clip = AudioClip::Silent("Hum", 60);
    for (Spot& s : spots) {
        SceneObject* o = engine.CreateObject(s.name);
        o->node.SetPosition(s.at);
        s.source = o->AddComponent<AudioSource>();
        s.source->loop = true;
        s.source->SetClip(clip);
        s.source->Play();
    }
    // The neighbour where he stands in his hall on the first day.
    auto* voice = EnemyController::Instance->gameObject()->AddComponent<AudioSource>();
    voice->PlayOneShot(AudioClip::Silent("Step", 1));
    engine.StepFrames(20);

    for (const Spot& s : spots) std::printf("%-20s occlusion %.3f\n", s.name, s.source->Occlusion());
    std::printf("%-20s occlusion %.3f\n", "Neighbour", voice->Occlusion());
    EXPECT_EQ(spots[0].source->Occlusion(), 0) << "in plain sight";
    EXPECT_NEAR(spots[1].source->Occlusion(), 0.5f, 0.01f) << "the front door's leaf alone";
    EXPECT_GT(spots[2].source->Occlusion(), 0.25f) << "the front wall, and a walk round through the door";
    EXPECT_GT(spots[3].source->Occlusion(), spots[2].source->Occlusion() + 0.1f)
        << "up the stairs is further";
    EXPECT_GT(voice->Occlusion(), 0.25f);

    // What the trace says is what the ears get.
    bool traced = false;
    for (const std::string& l : EventTrace::Captured())
        if (l.find("\"event\":\"sound\",\"clip\":\"Step\",\"source\":\"Neighbour\"") != std::string::npos)
            traced = true;
    EXPECT_TRUE(traced);

    // The front door swings open: what stood behind its leaf is in sight.
    front->OpenDoor(false);
    ASSERT_TRUE(engine.StepUntil([front] { return !front->onProcess; }, 600));
    engine.StepFrames(20);
    EXPECT_EQ(spots[1].source->Occlusion(), 0);
    for (const AudioSystem::Heard& h : AudioSystem::Get()->Playing())
        if (h.source == spots[1].source) {
            EXPECT_NEAR(h.gain, 1.0f / Vector3::Distance(spots[1].at, {0, 1.4f, 16}), 0.01f);
        }
}

}  // namespace
