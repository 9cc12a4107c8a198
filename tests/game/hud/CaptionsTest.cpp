// Captions say what the player hears and cannot see, and where it is: sounds out of view or
// muffled and loud enough, never one in plain view; repeats fold into one line that stays
// while they go on; at most three lines; alarms too.
#include <gtest/gtest.h>

#include "HudTestScene.h"
#include "game/foundation/Alarms.h"
#include "game/foundation/LocalizationTestSupport.h"
#include "game/foundation/SettingsMy.h"
#include "game/foundation/WorldSound.h"
#include "game/hud/Captions.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/EventTrace.h"
#include "platform/ui/RectTransform.h"

namespace qm::test {

class CaptionsTest : public HudScene {
protected:
    void SetUp() override {
        HudScene::SetUp();
        MakeLocalization(engine, {"Languages/English"});
        ASSERT_NE(LoadHud(), nullptr);
        captions = hudObj->GetComponentInChildren<Captions>();
        ASSERT_NE(captions, nullptr);
        // The ears at the origin, looking along +z.
        engine.CreateObject("Ears")->AddComponent<AudioListener>();
        SettingsMy::Sounds(false);
        Captions::SetMode(CaptionMode::Auto);
        engine.StepFrames(1);
    }
    void TearDown() override {
        SettingsMy::Sounds(true);
        Captions::SetMode(CaptionMode::Auto);
        HudScene::TearDown();
    }
    AudioSource& SourceAt(const char* tag, Vector3 at, float occlusion) {
        SceneObject* o = engine.CreateObject(std::string(tag) + "Thing");
        o->tag = tag;
        o->node.SetPosition(at);
        auto* s = o->AddComponent<AudioSource>();
        s->SetOcclusion(occlusion);
        return *s;
    }
    std::vector<std::string> Shown() const {
        std::vector<std::string> out;
        for (const Captions::Line& l : captions->Lines()) out.push_back(l.text);
        return out;
    }
    Captions* captions = nullptr;
};

TEST_F(CaptionsTest, WhatIsHeardAndNotSeenIsCaptionedWithItsDirection) {
    struct Case {
        const char* what;
        const char* tag;
        const char* clip;
        Vector3 at;
        float occlusion;
        const char* caption;  // empty: none
    } cases[] = {
        {"steps behind, in the open",
         "Enemy",
         "Sounds/Steps/GrassRun1",
         {0, 0, -4},
         0,
         "Neighbour's footsteps (behind)"},
        {"the officer to the left",
         "Cop",
         "Sounds/Steps/StoneWalk1",
         {-5, 0, 1},
         0,
         "Officer's footsteps (left)"},
        {"a door in plain view", "Door", "Sounds/DoorOpen", {0.5f, 0, 4}, 0, ""},
        {"a door ahead behind a wall", "Door", "Sounds/DoorClose", {0.5f, 0, 4}, 0.7f, "A door (ahead)"},
        {"glass to the right", "Untagged", "Sounds/GlassBreak", {6, 0, 0}, 0.2f, "Glass breaks (right)"},
        {"glass far off", "Untagged", "Sounds/GlassBreak", {200, 0, 0}, 0.9f, ""},
        {"the neighbour upstairs",
         "Enemy",
         "Sounds/Neighbor/Shout",
         {1, 5, -1},
         0.5f,
         "Neighbour shouts (above)"},
        {"a trap in the cellar",
         "SoundTrap",
         "Sounds/Traps/Siren",
         {0, -4, 2},
         0.5f,
         "A trap goes off (below)"},
        {"a clip nobody captions", "Untagged", "Sounds/Drawer", {0, 0, -3}, 0.5f, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StepSeconds(5);  // the last case's line has gone
        ASSERT_TRUE(captions->Lines().empty());
        WorldSound::PlayOneShot(SourceAt(c.tag, c.at, c.occlusion), std::string(c.clip));
        engine.StepFrames(1);
        if (*c.caption)
            EXPECT_EQ(Shown(), std::vector<std::string>{c.caption});
        else
            EXPECT_TRUE(Shown().empty());
    }
}

TEST_F(CaptionsTest, OnlyWhileTheModeAsksAndWhatTheEarsGetWithSoundOn) {
    Captions::SetMode(CaptionMode::Off);
    WorldSound::PlayOneShot(SourceAt("Enemy", {0, 0, -4}, 0), std::string("Sounds/Steps/GrassRun1"));
    EXPECT_TRUE(Shown().empty()) << "off";
    SettingsMy::Sounds(true);
    Captions::SetMode(CaptionMode::Auto);
    EXPECT_FALSE(Captions::Showing()) << "auto with the sound on";
    Captions::SetMode(CaptionMode::On);
    EventTrace::Capture();
    WorldSound::PlayOneShot(SourceAt("Enemy", {0, 0, -4}, 0), std::string("Sounds/Steps/GrassRun1"));
    EXPECT_EQ(Shown(), std::vector<std::string>{"Neighbour's footsteps (behind)"}) << "on, with the sound on";
    const auto lines = EventTrace::Captured();
    EventTrace::Close();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("\"sound\""), std::string::npos) << "the trace and the captions hear the same";
    EXPECT_NE(lines[1].find("\"caption\""), std::string::npos);
}

TEST_F(CaptionsTest, RepeatsFoldIntoOneLineThatStaysWhileTheyGoOn) {
    AudioSource& neighbour = SourceAt("Enemy", {0, 0, -4}, 0);
    for (int step = 0; step < 12; ++step) {
        // He walks round the player, behind to his right.
        neighbour.node().SetPosition(step < 6 ? Vector3{0, 0, -4} : Vector3{4, 0, 0});
        WorldSound::PlayOneShot(neighbour, std::string("Sounds/Steps/WoodRun1"));
        StepSeconds(0.5f);
        ASSERT_EQ(Shown().size(), 1u) << "step " << step;
    }
    EXPECT_EQ(Shown()[0], "Neighbour's footsteps (right)");
    StepSeconds(2.5f);
    EXPECT_EQ(Shown().size(), 1u) << "a while after the last step";
    StepSeconds(1.5f);
    EXPECT_TRUE(Shown().empty()) << "faded";
}

TEST_F(CaptionsTest, AtMostThreeLinesTheOldestGivingWayAndAlarmsToo) {
    WorldSound::PlayOneShot(SourceAt("Door", {0, 0, -3}, 0.5f), std::string("Sounds/DoorOpen"));
    StepSeconds(0.1f);
    WorldSound::PlayOneShot(SourceAt("Untagged", {3, 0, 0}, 0.5f), std::string("Sounds/GlassBreak"));
    WorldSound::PlayOneShot(SourceAt("Enemy", {-3, 0, 0}, 0.5f), std::string("Sounds/Neighbor/Laugh"));
    SceneObject* camera = engine.CreateObject("Camera");
    camera->node.SetPosition({0, 0, 8});
    Alarms::Raise(*camera, AlarmSource::Camera);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"Glass breaks (right)", "Neighbour laughs (left)",
                                                 "Camera alarm (ahead)"}));
    engine.StepFrames(1);
    int drawn = 0;
    for (const char* line : {"Captions/Line1/Text", "Captions/Line2/Text", "Captions/Line3/Text"}) {
        Node* n = hudObj->node.Find(line);
        ASSERT_NE(n, nullptr) << line;
        SceneObject* o = &n->Owner();
        if (o->ActiveInHierarchy() && !o->GetComponent<Text>()->text.empty()) ++drawn;
    }
    EXPECT_EQ(drawn, 3);
}

// Every caption in every language is in the table and fits a line of the HUD on one row.
class CaptionTexts : public HudScene {};

TEST_F(CaptionTexts, EveryCaptionInEveryLanguageFitsItsLine) {
    Localization* loc =
        MakeLocalization(engine, {"Languages/English", "Languages/Russian", "Languages/Turkish",
                                  "Languages/Spanish", "Languages/Portuguese", "Languages/Italian",
                                  "Languages/French", "Languages/German", "Languages/Chinese"});
    ASSERT_EQ(loc->languages.size(), 9u);
    ASSERT_NE(LoadHud(), nullptr);
    auto* captions = hudObj->GetComponentInChildren<Captions>();
    ASSERT_TRUE(captions && captions->line1);
    Text& line = *captions->line1;
    const float room = line.Rect()->Size().x;
    for (const Lang& lang : loc->languages) {
        loc->SetLanguage(lang.languageID);
        for (int kind = 0; kind <= static_cast<int>(CaptionKind::ProbeAlarm); ++kind)
            for (int dir = 0; dir <= static_cast<int>(CaptionDirection::Below); ++dir) {
                const std::string what = Localization::Get(Captions::KeyOf(static_cast<CaptionKind>(kind)));
                const std::string where =
                    Localization::Get(Captions::KeyOf(static_cast<CaptionDirection>(dir)));
                ASSERT_NE(what, "Undefined") << lang.languageID << " " << kind;
                ASSERT_NE(where, "Undefined") << lang.languageID << " " << dir;
                line.text = what + " (" + where + ")";
                const float need = line.PreferredSize().x;
                ASSERT_GT(need, 0) << "a font to measure with";
                EXPECT_LE(need, room) << line.text;
            }
    }
}

}  // namespace qm::test
