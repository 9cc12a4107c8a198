// A thing in the world sounds from its own source at its place, never from the audio
// controller's shared effect sources, and each sound it starts is on the trace.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/foundation/AudioController.h"
#include "game/foundation/MyConstants.h"
#include "game/foundation/SettingsMy.h"
#include "game/foundation/WorldSound.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/EngineSystems.h"
#include "platform/core/EventTrace.h"
#include "platform/core/Node.h"
#include "platform/core/SceneObject.h"

namespace qm {
namespace {

class WorldSoundTest : public ::testing::Test {
protected:
    void SetUp() override {
        InstallEngineSystems(engine);
        SceneObject* o = engine.CreateObject("Audio");
        shared0 = engine.CreateObject("Effects0", o)->AddComponent<AudioSource>();
        shared1 = engine.CreateObject("Effects1", o)->AddComponent<AudioSource>();
        o->AddComponent<AudioController>()->SoundSources = {shared0, shared1};
        MyConstants::AudioClips[Clips::DoorOpen] = AudioClip::Silent("DoorOpen", 1);
        SettingsMy::_sounds = true;
        EventTrace::Capture();
    }
    void TearDown() override {
        EventTrace::Close();
        MyConstants::AudioClips.clear();
    }
    std::vector<std::string> Sounds() const {
        std::vector<std::string> out;
        for (const std::string& l : EventTrace::Captured())
            if (l.find("\"event\":\"sound\"") != std::string::npos) out.push_back(l);
        return out;
    }

    Engine engine;
    AudioSource *shared0 = nullptr, *shared1 = nullptr;
};

TEST_F(WorldSoundTest, AThingSoundsFromItsOwnSourceAtItsPlaceAndIsReported) {
    SceneObject* door = engine.CreateObject("Door");
    door->node.SetPosition({4, 1, -2});
    WorldSound::Play(*door, Clips::DoorOpen);
    auto* own = door->GetComponent<AudioSource>();
    ASSERT_NE(own, nullptr) << "a thing without a source gets one of its own";
    EXPECT_TRUE(own->IsPlaying());
    EXPECT_FALSE(shared0->IsPlaying());
    EXPECT_FALSE(shared1->IsPlaying());
    ASSERT_EQ(Sounds().size(), 1u);
    EXPECT_NE(Sounds()[0].find("\"clip\":\"DoorOpen\",\"source\":\"Door\",\"position\":[4,1,-2]"),
              std::string::npos)
        << Sounds()[0];

    // A source under the thing (a camera on its mount) is its own: none is added beside it.
    SceneObject* camera = engine.CreateObject("Camera");
    auto* mounted = engine.CreateObject("Mount", camera)->AddComponent<AudioSource>();
    WorldSound::PlayOneShot(WorldSound::SourceOf(*camera), AudioClip::Silent("Beep", 1));
    EXPECT_TRUE(mounted->IsPlaying());
    EXPECT_EQ(camera->GetComponent<AudioSource>(), nullptr);
    EXPECT_NE(Sounds().back().find("\"source\":\"Mount\""), std::string::npos) << Sounds().back();

    // One under it that cannot sound (a bolt hidden once open) is passed: the gate gets its own.
    SceneObject* gate = engine.CreateObject("Gate");
    SceneObject* bolt = engine.CreateObject("Bolt", gate);
    bolt->AddComponent<AudioSource>();
    bolt->SetActive(false);
    WorldSound::Play(*gate, Clips::DoorOpen);
    ASSERT_NE(gate->GetComponent<AudioSource>(), nullptr);
    EXPECT_TRUE(gate->GetComponent<AudioSource>()->IsPlaying());
}

TEST_F(WorldSoundTest, WithSoundsOffNothingSoundsAndNothingIsReported) {
    SettingsMy::_sounds = false;
    SceneObject* door = engine.CreateObject("Door");
    AudioSource& own = WorldSound::SourceOf(*door);
    own.SetClip(AudioClip::Silent("Alarm", 1));
    WorldSound::Play(*door, Clips::DoorOpen);
    WorldSound::Play(own);
    WorldSound::PlayOneShot(own, AudioClip::Silent("Beep", 1));
    EXPECT_FALSE(own.IsPlaying());
    EXPECT_TRUE(Sounds().empty());
}

}  // namespace
}  // namespace qm
