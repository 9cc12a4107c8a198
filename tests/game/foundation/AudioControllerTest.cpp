// Effects on two sources: the first free source takes an effect, the second takes what the
// first is busy with; the trap sound only ever uses a free second source.
#include <gtest/gtest.h>

#include "game/foundation/AudioController.h"
#include "game/foundation/MyConstants.h"
#include "game/foundation/SettingsMy.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/EngineSystems.h"
#include "platform/core/SceneObject.h"

namespace qm {
namespace {

class AudioControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        InstallEngineSystems(engine);
        SceneObject* o = engine.CreateObject("Audio");
        s0 = engine.CreateObject("Effects0", o)->AddComponent<AudioSource>();
        s1 = engine.CreateObject("Effects1", o)->AddComponent<AudioSource>();
        auto* music = engine.CreateObject("Music", o)->AddComponent<AudioSource>();
        audio = o->AddComponent<AudioController>();
        audio->SoundSources = {s0, s1};
        audio->mainSource = music;
        // The map as the controller builds it from its clips, with clips of a known length.
        MyConstants::AudioClips[Clips::DoorOpen] = AudioClip::Silent("DoorOpen", 1);
        MyConstants::AudioClips[Clips::Lock] = AudioClip::Silent("Lock", 1);
        SettingsMy::_sounds = true;
    }
    void TearDown() override { MyConstants::AudioClips.clear(); }

    Engine engine;
    AudioSource *s0 = nullptr, *s1 = nullptr;
    AudioController* audio = nullptr;
};

TEST_F(AudioControllerTest, TwoEffectsInOneFrameTakeBothSourcesAndAThirdOverlapsOnTheSecond) {
    audio->PlaySound(Clips::DoorOpen);
    EXPECT_TRUE(s0->IsPlaying());
    EXPECT_FALSE(s1->IsPlaying());
    audio->PlaySound(Clips::Lock);
    EXPECT_TRUE(s1->IsPlaying());
    audio->PlaySound(Clips::Lock);  // both busy: the second source again
    engine.StepFrames(30);          // half a second: both still sound
    EXPECT_TRUE(s0->IsPlaying());
    EXPECT_TRUE(s1->IsPlaying());
    engine.StepFrames(40);
    EXPECT_FALSE(s0->IsPlaying());
}

TEST_F(AudioControllerTest, SoundsOffPlayNothingAndNonePlaysNothing) {
    SettingsMy::_sounds = false;
    audio->PlaySound(Clips::DoorOpen);
    audio->PlayTrapSound(AudioClip::Silent("Trap", 1));
    EXPECT_FALSE(s0->IsPlaying());
    EXPECT_FALSE(s1->IsPlaying());
    SettingsMy::_sounds = true;
    audio->PlaySound(Clips::None);
    audio->PlaySound(Clips::Gate);  // no clip for it
    EXPECT_FALSE(s0->IsPlaying());
}

TEST_F(AudioControllerTest, ATrapSoundWhileTheSecondSourcePlaysIsDropped) {
    auto trap = AudioClip::Silent("Trap", 1);
    audio->PlayTrapSound(trap);
    EXPECT_TRUE(s1->IsPlaying());
    EXPECT_FALSE(s0->IsPlaying());
    engine.StepFrames(30);
    audio->PlayTrapSound(trap);  // dropped: it would still end with the first
    engine.StepFrames(35);
    EXPECT_FALSE(s1->IsPlaying());
}

TEST(AudioControllerNames, ClipNamesParseBackAndAnythingElseIsNone) {
    EXPECT_EQ(AudioController::ClipFromName("DoorOpen"), Clips::DoorOpen);
    EXPECT_EQ(AudioController::ClipFromName("Leverarm"), Clips::Leverarm);
    EXPECT_EQ(AudioController::ClipFromName("None"), Clips::None);
    EXPECT_EQ(AudioController::ClipFromName("doorOpen"), Clips::None);
}

}  // namespace
}  // namespace qm
