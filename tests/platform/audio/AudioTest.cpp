#include <gtest/gtest.h>

#include <algorithm>

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/SoundOcclusion.h"
#include "platform/core/Engine.h"
#include "platform/core/EngineSystems.h"
#include "platform/core/EventTrace.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace qm::test {

class AudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        InstallEngineSystems(engine);
        source = engine.CreateObject("Sound")->AddComponent<AudioSource>();
    }
    void TearDown() override {
        AudioListener::SetVolume(1);
        AudioListener::SetPaused(false);
    }
    Engine engine;
    AudioSource* source = nullptr;
};

// Clip lengths come from the files, so the null backend knows when a sound is over.
TEST_F(AudioTest, PackagedClipsLoadWithTheirLengths) {
    for (const char* name :
         {"DoorOpen",  "DoorClose",    "LockedDoor",       "Lock",           "BoltLock",
          "Gate",      "Drawer",       "BlasterCharge",    "BlasterShot",    "ShockerShot",
          "CameraRed", "CameraYellow", "Button",           "AlienLock",      "ElectricFieldOff",
          "OpenWater", "OpenPipeGate", "PortalStart",      "Leverarm",       "Music/Menu",
          "Music/Day", "Music/Night",  "Music/HouseNight", "Music/Basement", "Music/Chase"}) {
        auto clip = AudioClip::Load(std::string("Sounds/") + name);
        ASSERT_NE(clip, nullptr) << name;
        EXPECT_GT(clip->Length(), 0.03f) << name;
        EXPECT_LT(clip->Length(), 12.0f) << name;
    }
    EXPECT_NEAR(AudioClip::Load("Sounds/Button")->Length(), 0.05f, 1e-3);
    Log::ClearRecent();
    EXPECT_EQ(AudioClip::Load("Sounds/NoSuchClip"), nullptr);
    EXPECT_TRUE(Log::RecentContains("Sounds/NoSuchClip"));
    source->SetClip("Sounds/NoSuchClip");
    source->Play();  // a missing clip plays nothing and does not fail
    EXPECT_FALSE(source->IsPlaying());
}

// Each source follows its channel's volume (music, effects, interface), over the
// listener's; a change reaches what already plays.
TEST_F(AudioTest, ChannelVolumesScaleOnlyTheirOwnSources) {
    source->spatial = false;
    auto* music = engine.CreateObject("Music")->AddComponent<AudioSource>();
    music->spatial = false;
    music->channel = SoundChannel::Music;
    for (AudioSource* s : {source, music}) {
        s->SetClip("Sounds/Music/Menu");
        s->loop = true;
        s->Play();
    }
    AudioSystem* audio = AudioSystem::Get();
    audio->SetChannelVolume(SoundChannel::Music, 0.25f);
    audio->SetChannelVolume(SoundChannel::Interface, 0);
    engine.Step();
    for (const auto& heard : audio->Playing())
        EXPECT_FLOAT_EQ(heard.gain, heard.source == music ? 0.25f : 1.0f) << heard.source->gameObject()->name;
    audio->SetChannelVolume(SoundChannel::Music, 1);
    audio->SetChannelVolume(SoundChannel::Interface, 1);
}

struct PlayCase {
    const char* what;
    float length;
    bool loop;
    bool oneShot;
    int framesPlaying;  // at 60 frames a second; -1: still playing after 600 frames
};

TEST_F(AudioTest, SoundsStopReportingPlayingWhenTheyEnd) {
    for (PlayCase c : {PlayCase{"one second", 1.0f, false, false, 60},
                       {"one shot", 0.5f, false, true, 30},
                       {"looping", 0.5f, true, false, -1}}) {
        SCOPED_TRACE(c.what);
        auto clip = AudioClip::Silent("test", c.length);
        source->loop = c.loop;
        if (c.oneShot) {
            source->PlayOneShot(clip);
        } else {
            source->SetClip(clip);
            source->Play();
        }
        int frames = 0;
        while (source->IsPlaying() && frames < 600) {
            engine.Step(1.0f / 60);
            ++frames;
        }
        EXPECT_EQ(frames, c.framesPlaying < 0 ? 600 : c.framesPlaying);
        source->Stop();
        EXPECT_FALSE(source->IsPlaying());
    }
}

TEST_F(AudioTest, PlayRestartsOneShotsOverlapAndPauseStopsTheClock) {
    source->SetClip(AudioClip::Silent("music", 1.0f));
    source->Play();
    engine.StepFrames(45);
    source->Play();  // restart: a full second again
    engine.StepFrames(45);
    EXPECT_TRUE(source->IsPlaying());
    engine.StepFrames(15);
    EXPECT_FALSE(source->IsPlaying());

    source->PlayOneShot(AudioClip::Silent("a", 0.5f));
    source->PlayOneShot(AudioClip::Silent("b", 1.0f));
    engine.StepFrames(40);
    EXPECT_TRUE(source->IsPlaying()) << "the longer one still sounds";
    EXPECT_EQ(AudioSystem::Get()->VoiceCount(), 1u);

    // Time scale 0 (the pause panel) does not stop sounds; a paused listener does.
    Time::timeScale = 0;
    engine.StepFrames(30);
    Time::timeScale = 1;
    EXPECT_FALSE(source->IsPlaying());
    source->PlayOneShot(AudioClip::Silent("c", 0.5f));
    AudioListener::SetPaused(true);
    engine.StepFrames(120);
    EXPECT_TRUE(source->IsPlaying());
    AudioListener::SetPaused(false);
    engine.StepFrames(31);
    EXPECT_FALSE(source->IsPlaying());

    // Muting keeps the state; a disabled source goes quiet.
    AudioListener::SetVolume(0);
    source->PlayOneShot(AudioClip::Silent("d", 0.5f));
    EXPECT_TRUE(source->IsPlaying());
    source->SetEnabled(false);
    EXPECT_FALSE(source->IsPlaying());
}

}  // namespace qm::test

namespace qm::test {

// Answers every question with the same occlusion and counts the questions.
struct CountingOcclusion : SoundOcclusion {
    float answer = 0;
    int asked = 0;
    float Occlusion(const AudioSource&, Vector3, Vector3) override {
        ++asked;
        return answer;
    }
};

class SpatialAudioTest : public AudioTest {
protected:
    void SetUp() override {
        AudioTest::SetUp();
        ears = engine.CreateObject("Ears");
        ears->AddComponent<AudioListener>();
        EventTrace::Capture();
    }
    void TearDown() override {
        EventTrace::Close();
        AudioTest::TearDown();
    }
    AudioSource* SourceAt(const char* name, Vector3 at) {
        SceneObject* o = engine.CreateObject(name);
        o->node.SetPosition(at);
        return o->AddComponent<AudioSource>();
    }
    SceneObject* ears = nullptr;
};

TEST_F(SpatialAudioTest, SoundsAreHeardFromTheirPlaceSofterWithDistanceAndTraced) {
    AudioSource* far = SourceAt("Far", {0, 0, 5});
    AudioSource* flat = SourceAt("Music", {0, 0, 50});
    flat->spatial = false;
    far->PlayOneShot(AudioClip::Silent("Step", 1.0f), 0.5f);
    flat->PlayOneShot(AudioClip::Silent("Tune", 1.0f));
    auto playing = AudioSystem::Get()->Playing();
    ASSERT_EQ(playing.size(), 2u);
    EXPECT_TRUE(playing[0].positional);
    EXPECT_NEAR(playing[0].gain, 0.5f * 1.0f / 5.0f, 1e-5f);
    EXPECT_FALSE(playing[1].positional);
    EXPECT_NEAR(playing[1].gain, 1.0f, 1e-6f);

    // Only the sound in the world is on the trace, with what reaches the ears.
    const auto& lines = EventTrace::Captured();
    ASSERT_EQ(std::count_if(
                  lines.begin(), lines.end(),
                  [](const std::string& l) { return l.find("\"event\":\"sound\"") != std::string::npos; }),
              1);
    EXPECT_NE(lines.back().find("\"clip\":\"Step\",\"source\":\"Far\",\"position\":[0,0,5],\"gain\":0.1,"
                                "\"occlusion\":0"),
              std::string::npos)
        << lines.back();

    // It follows its object, at the speed it goes; beyond its maximum distance it grows no softer.
    far->node().SetPosition({0, 0, 5.1f});
    engine.Step(1.0f / 60);
    EXPECT_NEAR(AudioSystem::Get()->Playing()[0].velocity.z, 6.0f, 0.01f);
    far->node().SetPosition({0, 0, 100});
    engine.Step();
    playing = AudioSystem::Get()->Playing();
    EXPECT_EQ(playing[0].position, (Vector3{0, 0, 100}));
    EXPECT_EQ(playing[0].velocity, Vector3{}) << "a jump is no sound flying by";
    EXPECT_NEAR(playing[0].gain, 0.5f / far->maxDistance, 1e-5f);

    // Without a listener (the menus) everything is flat.
    ears->SetActive(false);
    engine.Step();
    EXPECT_FALSE(AudioSystem::Get()->Playing()[0].positional);
    EXPECT_NEAR(AudioSystem::Get()->Playing()[0].gain, 0.5f, 1e-6f);
}

TEST_F(SpatialAudioTest, OcclusionIsAskedAFewTimesASecondSpreadOverFrames) {
    CountingOcclusion occlusion;
    occlusion.answer = 0.5f;
    AudioSystem::Get()->SetOcclusion(&occlusion);
    std::vector<AudioSource*> sources;
    for (int i = 0; i < 32; ++i) {
        sources.push_back(SourceAt("Drone", {static_cast<float>(i), 0, 3}));
        sources.back()->loop = true;
        sources.back()->SetClip(AudioClip::Silent("Hum", 1.0f));
        sources.back()->Play();
    }
    EXPECT_EQ(occlusion.asked, 32) << "each one once as it starts";
    EXPECT_NEAR(AudioSystem::Get()->Playing()[0].gain, 1.0f / 3 * AudioSystem::OcclusionGain(0.5f), 1e-5f);
    int most = 0;
    for (int frame = 0; frame < 120; ++frame) {
        const int before = occlusion.asked;
        engine.Step(1.0f / 60);
        most = std::max(most, occlusion.asked - before);
    }
    EXPECT_LE(most, 3) << "32 sources four times a second is about two a frame";
    EXPECT_GE(occlusion.asked - 32, 32 * 4 * 2 - 32);
    EXPECT_LE(occlusion.asked - 32, 32 * 4 * 2 + 32);
    sources[3]->PlayOneShot(AudioClip::Silent("Beep", 0.2f));
    EXPECT_LE(occlusion.asked - 32, 32 * 4 * 2 + 32) << "a fresh occlusion is not asked again";
    AudioSystem::Get()->ClearOcclusion(&occlusion);
}

}  // namespace qm::test
