#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <numbers>
#include <random>
#include <thread>

#include "WorldFixture.h"
#include "game/world/SoundTravel.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Node.h"
#include "platform/navigation/NavAgent.h"

namespace qm::test {
namespace {

struct MuffleCase {
    const char* what;
    SoundTravel::Line line;
    float straight, walk;
    float occlusion;
};

TEST(SoundTravelMuffle, GrowsWithTheDetourAndEachDoor) {
    const SoundTravel travel;  // wallOcclusion 0.25, fullDetour 15, doorDamping 0.5
    for (const MuffleCase& c : {
             MuffleCase{"in the open", {false, 0}, 8, 8, 0},
             {"a closed door", {false, 1}, 8, 8, 0.5f},
             {"two closed doors", {false, 2}, 8, 8, 0.75f},
             {"round a corner", {true, 0}, 8, 8, 0.25f},
             {"half way round the house", {true, 0}, 8, 15.5f, 0.625f},
             {"across the house", {true, 0}, 8, 40, 1},
             {"round a corner and through a door", {true, 1}, 8, 8, 0.625f},
         }) {
        EXPECT_NEAR(travel.Muffle(c.line, c.straight, c.walk), c.occlusion, 1e-5f) << c.what;
    }
}

// A wall across the ground along z = 0 with a doorway at x -0.8..0.6 and a door in it; the
// listener stands 2 in front of it.
class SoundTravelTest : public WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        WallWithDoorway(30, 0.6f, 5.4f);
        door = MakeDoor("Door", {-0.8f, 0, 0});
        SceneObject* ears = engine.CreateObject("Ears");
        ears->node.SetPosition(kEars);
        ears->AddComponent<AudioListener>();
        travel = ears->AddComponent<SoundTravel>();
        engine.StepFrames(2);
    }
    AudioSource* Play(const char* name, Vector3 at) {
        SceneObject* o = engine.CreateObject(name);
        o->node.SetPosition(at);
        auto* s = o->AddComponent<AudioSource>();
        s->PlayOneShot(AudioClip::Silent("Step", 5.0f));
        return s;
    }
    static constexpr Vector3 kEars{0, 1.4f, -2};
    Doors* door = nullptr;
    SoundTravel* travel = nullptr;
};

TEST_F(SoundTravelTest, OutOfSightSoundsAreMuffledByTheWalkAndTheDoors) {
    // A loose crate and someone walking the mesh stand on the lines to two of them.
    auto body = [&](const char* name, Vector3 at, bool walks) {
        SceneObject* o = engine.CreateDormant(name);
        o->node.SetPosition(at);
        o->AddComponent<BoxCollider>()->size = {0.6f, 4, 0.6f};
        o->AddComponent<Rigidbody>()->SetIsKinematic(walks);
        if (walks) o->AddComponent<NavAgent>();
        engine.Activate(o);
    };
    body("Crate", {1.5f, 1, -3}, false);
    body("Walker", {-1.5f, 1, -3}, true);
    engine.Step();
    AudioSource* seen = Play("Seen", {3, 1.4f, -4});
    AudioSource* past = Play("PastTheWalker", {-3, 1.4f, -4});
    AudioSource* door = Play("BehindTheDoor", {0, 1.4f, 2});
    AudioSource* wall = Play("BehindTheWall", {-5, 1.4f, 2});
    AudioSource* round = Play("RoundTheEnd", {9, 1.4f, 2});
    EXPECT_EQ(seen->Occlusion(), 0) << "a crate in the way hides nothing";
    EXPECT_EQ(past->Occlusion(), 0) << "nor does a person";
    EXPECT_NEAR(door->Occlusion(), 0.5f, 1e-5f) << "the leaf is not in the walk: it counts on its own";

    const Vector3 w = wall->node().Position();
    const float walk = SoundTravel::Walk(w, kEars);
    EXPECT_GT(walk, Vector3::Distance(w, kEars) + 0.3f) << "through the doorway, not through the wall";
    EXPECT_NEAR(wall->Occlusion(), travel->Muffle({true, 0}, Vector3::Distance(w, kEars), walk), 1e-4f);
    EXPECT_GT(wall->Occlusion(), 0.25f);
    // Beyond the wall's east end the walk is as long as through the doorway, the wall shorter.
    EXPECT_GT(round->Occlusion(), 0.25f);

    // The trace carries what the ears get: the muffled sound is quieter than its distance alone.
    const auto lines = Events("sound", "\"source\":\"BehindTheDoor\"");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("\"occlusion\":0.5"), std::string::npos) << lines[0];
    const float gain =
        1.0f / Vector3::Distance(door->node().Position(), kEars) * AudioSystem::OcclusionGain(0.5f);
    for (const AudioSystem::Heard& h : AudioSystem::Get()->Playing())
        if (h.source == door) {
            EXPECT_NEAR(h.gain, gain, 1e-5f);
        }

    // The door swings open: within a few tenths of a second the sound is clear.
    this->door->node().SetLocalRotation(Quaternion::Euler(0, 90, 0));
    engine.StepFrames(20);
    EXPECT_EQ(door->Occlusion(), 0);
    // A sound carried into sight clears too.
    wall->node().SetPosition({-2, 1.4f, -3});
    engine.StepFrames(20);
    EXPECT_EQ(wall->Occlusion(), 0);
}

// --- Through OpenAL Soft's wave writer ---------------------------------------------------

// White noise, so both ears and every band have something to carry.
std::shared_ptr<AudioClip> Noise() {
    std::mt19937 random(7);
    std::uniform_int_distribution<int> sample(-12000, 12000);
    std::vector<int16_t> samples(44100);
    for (int16_t& s : samples) s = static_cast<int16_t>(sample(random));
    return AudioClip::FromSamples("Noise", 44100, samples);
}

struct Stereo {
    std::vector<float> left, right;
};

// The 16-bit stereo data chunk of the file the wave writer left.
Stereo ReadWave(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> b((std::istreambuf_iterator<char>(in)), {});
    Stereo out;
    for (size_t p = 12; p + 8 <= b.size();) {
        const uint32_t size =
            b[p + 4] | (b[p + 5] << 8) | (b[p + 6] << 16) | (static_cast<uint32_t>(b[p + 7]) << 24);
        if (std::string(reinterpret_cast<const char*>(&b[p]), 4) == "data") {
            const size_t end = std::min<size_t>(b.size(), p + 8 + size);
            for (size_t i = p + 8; i + 4 <= end; i += 4) {
                out.left.push_back(static_cast<int16_t>(b[i] | (b[i + 1] << 8)) / 32768.0f);
                out.right.push_back(static_cast<int16_t>(b[i + 2] | (b[i + 3] << 8)) / 32768.0f);
            }
            break;
        }
        p += 8 + size + (size & 1);
    }
    return out;
}

double Energy(const std::vector<float>& x) {
    double e = 0;
    for (float v : x) e += static_cast<double>(v) * v;
    return e;
}

// Above about 2 kHz at 44.1 kHz: the signal less its two-pole low-passed self.
double EnergyAbove2k(const std::vector<float>& x) {
    const double a = std::exp(-2 * std::numbers::pi * 2000.0 / 44100.0);
    double low1 = 0, low2 = 0, e = 0;
    for (float v : x) {
        low1 = (1 - a) * v + a * low1;
        low2 = (1 - a) * low1 + a * low2;
        const double high = v - low2;
        e += high * high;
    }
    return e;
}

enum class DoorOnTheWay { None, Open, Closed };

// The listener at the origin looking along +z; the noise walks from 2 ahead to 2 behind,
// 3 to his left, for two seconds. With a door, its leaf stands 1 to his left across the
// line to the noise. OpenAL renders in real time, so the frames keep pace with the clock.
Stereo WalkPast(const std::string& wavePath, DoorOnTheWay door) {
    {
        Engine engine;
        std::string whyNot;
        auto backend = AudioBackend::CreateOpenAl(&whyNot);
        if (!backend) return {};
        auto system = std::make_unique<AudioSystem>(std::move(backend));
        AudioSystem* audio = system.get();
        engine.AddSystem(std::move(system));
        InstallEngineSystems(engine);
        if (door == DoorOnTheWay::None) {
            // The headphones' filtering is there, and goes again (the walk is heard on speakers).
            EXPECT_TRUE(audio->SetHrtf(true));
            EXPECT_TRUE(audio->SetHrtf(false));
            EXPECT_FALSE(audio->Hrtf());
        }
        if (door != DoorOnTheWay::None) {
            SceneObject* hinge = engine.CreateDormant("Door");
            hinge->node.SetPosition({-1, 0, 0.7f});
            hinge->node.SetRotation(Quaternion::Euler(0, door == DoorOnTheWay::Closed ? 90 : 0, 0));
            hinge->AddComponent<Doors>();
            SceneObject* leaf = engine.CreateDormant("Leaf", hinge);
            leaf->node.SetLocalPosition({0.7f, 1.1f, 0});
            leaf->node.SetLocalScale({1.4f, 2.2f, 0.08f});
            leaf->AddComponent<BoxCollider>();
            engine.Activate(hinge);
        }
        SceneObject* ears = engine.CreateObject("Ears");
        ears->node.SetPosition({0, 1.4f, 0});
        ears->AddComponent<AudioListener>();
        ears->AddComponent<SoundTravel>();
        SceneObject* walker = engine.CreateObject("Walker");
        walker->node.SetPosition({-3, 1.4f, 2});
        auto* source = walker->AddComponent<AudioSource>();
        source->loop = true;
        source->SetClip(Noise());
        engine.Step(1.0f / 60);
        source->Play();
        using Clock = std::chrono::steady_clock;
        const auto start = Clock::now();
        for (int frame = 1; frame <= 120; ++frame) {
            walker->node.SetPosition({-3, 1.4f, 2 - 4 * frame / 120.0f});
            engine.Step(1.0f / 60);
            std::this_thread::sleep_until(start + std::chrono::microseconds(frame * 16667));
        }
        source->Stop();
    }  // the device closes and the writer finishes the file
    return ReadWave(wavePath);
}

TEST(SoundTravelRendered, PassingOnTheLeftIsLeftAndAClosedDoorTakesTheHighs) {
    TempDir dir;
    const std::string wave = dir.File("out.wav");
    {
        std::ofstream conf(dir.File("alsoft.conf"));
        // HRTF is left to the game, which starts with it off.
        conf << "[general]\ndrivers = wave\nchannels = stereo\nsample-type = int16\nfrequency = 44100\n"
                "[wave]\nfile = "
             << wave << "\n";
    }
    setenv("ALSOFT_CONF", dir.File("alsoft.conf").c_str(), 1);
    setenv("ALSOFT_LOGLEVEL", "0", 1);

    const Stereo open = WalkPast(wave, DoorOnTheWay::None);
    if (open.left.empty()) GTEST_SKIP() << "OpenAL Soft's wave writer did not run";
    const double left = Energy(open.left), right = Energy(open.right);
    RecordProperty("left_over_right", std::to_string(left / right));
    std::printf("walk on the left: left %.1f, right %.1f, ratio %.2f\n", left, right, left / right);
    EXPECT_GE(left, 2 * right);

    const Stereo through = WalkPast(wave, DoorOnTheWay::Open);
    const Stereo behind = WalkPast(wave, DoorOnTheWay::Closed);
    ASSERT_FALSE(through.left.empty() || behind.left.empty());
    const double highOpen = EnergyAbove2k(through.left) + EnergyAbove2k(through.right);
    const double highClosed = EnergyAbove2k(behind.left) + EnergyAbove2k(behind.right);
    const double allOpen = Energy(through.left) + Energy(through.right);
    const double allClosed = Energy(behind.left) + Energy(behind.right);
    std::printf("above 2 kHz: open door %.1f, closed door %.1f; share of the whole %.3f and %.3f\n", highOpen,
                highClosed, highOpen / allOpen, highClosed / allClosed);
    EXPECT_LT(highClosed, highOpen);
    // Muffled, not only quieter: the highs go more than the rest.
    EXPECT_LT(highClosed / allClosed, highOpen / allOpen);
}

}  // namespace
}  // namespace qm::test
