#include <gtest/gtest.h>

#include <fstream>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Fields.h"
#include "platform/core/Layers.h"
#include "platform/core/Log.h"
#include "platform/io/Resources.h"
#include "platform/io/SceneFile.h"
#include "platform/io/SceneManager.h"
#include "support/TempDir.h"

using namespace qm;

namespace {

enum class Mood { Calm = 0, Alert = 1, Angry = 2 };
QM_ENUM_NAMES(Mood, {{"Calm", 0}, {"Alert", 1}, {"Angry", 2}});

class Probe : public Component {
    QM_COMPONENT(Probe)
public:
    int count = 0;
    float speed = 1;
    bool flag = false;
    std::string label;
    Vector3 offset;
    Vector3 size;
    Color tint;
    Mood mood = Mood::Calm;
    Ref<SceneObject> target;
    Ref<Probe> peer;
    std::vector<Ref<SceneObject>> points;
    std::vector<float> weights;
    int awakeCount = 0;
    void Reflect(Fields& f) override {
        f("count", count);
        f("speed", speed);
        f("flag", flag);
        f("label", label);
        f("offset", offset);
        f("size", size);
        f("tint", tint);
        f("mood", mood);
        f("target", target);
        f("peer", peer);
        f("points", points);
        f("weights", weights);
    }
    void Awake() override {
        ++awakeCount;
        // Fields and references are in place before Awake.
        awakeSawTarget = static_cast<bool>(target) || !points.empty();
    }
    bool awakeSawTarget = false;
};

const char* kScene = R"({
  "name": "Fixture",
  "objects": [
    { "name": "House", "position": [1, 2, 3], "children": [
        { "name": "Door1", "tag": "Door", "rotation": [0, 90, 0], "components": [
            { "type": "Probe", "count": 3, "speed": 2.5, "flag": true, "label": "front",
              "offset": [0, 1, 0], "tint": "#FF000080", "mood": "Angry",
              "target": "/Yard/Point2", "peer": "/Yard",
              "points": ["/Yard/Point1", "/Yard/Point2"], "weights": [0.5, 1.5] } ] } ] },
    { "name": "Yard", "active": false, "components": [ { "type": "Probe", "mood": 1 } ], "children": [
        { "name": "Point1" }, { "name": "Point2", "position": [5, 0, 0] } ] }
  ]
})";

TEST(SceneFileTest, LoadsEveryFieldKindAndResolvesPaths) {
    Engine engine;
    std::string err;
    ASSERT_TRUE(SceneFile::Load(engine, kScene, "fixture.json", &err)) << err;
    SceneObject* door = engine.FindByPath("/House/Door1");
    ASSERT_NE(door, nullptr);
    EXPECT_EQ(door->tag, "Door");
    EXPECT_NEAR(door->node.Position().x, 1, 1e-5);
    Probe* p = door->GetComponent<Probe>();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->count, 3);
    EXPECT_FLOAT_EQ(p->speed, 2.5f);
    EXPECT_TRUE(p->flag);
    EXPECT_EQ(p->label, "front");
    EXPECT_EQ(p->offset, Vector3(0, 1, 0));
    EXPECT_NEAR(p->tint.a, 128 / 255.0f, 1e-5);
    EXPECT_EQ(p->mood, Mood::Angry);
    EXPECT_EQ(p->target.Get(), engine.FindByPath("/Yard/Point2"));
    EXPECT_EQ(p->peer.Get(), engine.FindByPath("/Yard")->GetComponent<Probe>());
    ASSERT_EQ(p->points.size(), 2u);
    EXPECT_EQ(p->points[0].Get()->name, "Point1");
    EXPECT_EQ(p->weights, (std::vector<float>{0.5f, 1.5f}));
    EXPECT_TRUE(p->awakeSawTarget);
    Probe* yard = engine.FindByPath("/Yard")->GetComponent<Probe>();
    EXPECT_EQ(yard->mood, Mood::Alert) << "enumerations by value";
    EXPECT_EQ(yard->awakeCount, 0) << "inactive objects are not woken";
}

TEST(SceneFileTest, ErrorsNameFileAndObjectPathAndLeaveNothingBehind) {
    struct Case {
        const char* text;
        const char* expect;
    } cases[] = {
        {"{ not json", "bad.json: /: not valid JSON"},
        {R"({"objects": [{"name": "A", "children": [{"name": "B", "components": [{"type": "Nope"}]}]}]})",
         "bad.json: /A/B: unknown component type 'Nope'"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Probe", "count": "three"}]}]})",
         "bad.json: /A: Probe: field 'count': expected a whole number"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Probe", "target": "/Missing/Thing"}]}]})",
         "no object at path '/Missing/Thing'"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Probe", "mood": "Sleepy"}]}]})",
         "field 'mood': unknown value \"Sleepy\""},
        {R"({"objects": [{"name": "A", "position": [1, 2]}]})", "/A: 'position' must be a list of 3 numbers"},
        {R"({"objects": [{"name": "A", "template": "No/Such/Template"}]})",
         "template 'No/Such/Template' not found"},
    };
    for (const Case& c : cases) {
        Engine engine;
        std::string err;
        EXPECT_FALSE(SceneFile::Load(engine, c.text, "bad.json", &err));
        EXPECT_NE(err.find(c.expect), std::string::npos) << "got: " << err;
        EXPECT_TRUE(engine.Objects().empty()) << c.text;
    }
}

// Numbers are range-checked as the 64-bit values they were written as, never cut to int first,
// and as the floats they become: beyond a million either way, or a negative size, is refused.
TEST(SceneFileTest, NumbersOutOfRangeAreErrorsNotCut) {
    struct Case {
        const char* text;
        const char* expect;
    } cases[] = {
        {R"({"objects": [{"name": "x", "layer": 4294967301}]})",
         "bad.json: /x: 'layer' must be a layer name or a number 0..31"},
        {R"({"objects": [{"name": "x", "layer": 18446744073709551615}]})", "bad.json: /x: 'layer' must be"},
        {R"({"objects": [{"name": "x", "layer": -4294967291}]})", "bad.json: /x: 'layer' must be"},
        {R"({"objects": [{"name": "x", "layer": 32}]})", "bad.json: /x: 'layer' must be"},
        {R"({"objects": [{"name": "x", "components": [{"type": "Probe", "count": 18446744073709551615}]}]})",
         "bad.json: /x: Probe: field 'count': number out of range"},
        {R"({"objects": [{"name": "x", "components": [{"type": "Probe", "mood": 4294967297}]}]})",
         "bad.json: /x: Probe: field 'mood': number out of range"},
        // Past a million units either way, or a float's range, nothing in a scene is meant.
        {R"({"objects": [{"name": "x", "position": [0, 3.4e38, 0]}]})",
         "bad.json: /x: 'position': 3.4e+38 is out of range (at most 1e+06 either way)"},
        {R"({"objects": [{"name": "x", "rotation": [0, 1e300, 0]}]})",
         "bad.json: /x: 'rotation': 1e+300 is out"},
        {R"({"objects": [{"name": "x", "scale": [1, 0, 1]}]})",
         "bad.json: /x: 'scale': 0 would flatten the object"},
        {R"({"objects": [{"name": "x", "components": [{"type": "Probe", "speed": -2e6}]}]})",
         "bad.json: /x: Probe: field 'speed': -2e+06 is out of range"},
        {R"({"objects": [{"name": "x", "components": [{"type": "Probe", "offset": {"x": 0, "y": 1e7}}]}]})",
         "bad.json: /x: Probe: field 'offset': 1e+07 is out of range"},
        {R"({"objects": [{"name": "x", "components": [{"type": "Probe", "weights": [1, 3.4e38]}]}]})",
         "bad.json: /x: Probe: field '[]': 3.4e+38 is out of range"},
        {R"({"objects": [{"name": "x", "components": [{"type": "Probe", "size": [1, -1, 1]}]}]})",
         "bad.json: /x: Probe: field 'size': -1 is negative; a size is 0 or more"},
    };
    for (const Case& c : cases) {
        Engine engine;
        std::string err;
        EXPECT_FALSE(SceneFile::Load(engine, c.text, "bad.json", &err)) << c.text;
        EXPECT_NE(err.find(c.expect), std::string::npos) << "got: " << err;
        EXPECT_TRUE(engine.Objects().empty()) << c.text;
    }
    Engine engine;
    std::string err;
    ASSERT_TRUE(SceneFile::Load(engine, R"({"objects": [{"name": "x", "layer": 31, "position": [-1e6, 0, 1e6],
        "scale": [-1, 1, 1], "components": [{"type": "Probe", "size": [0, 0, 0], "offset": [-5, 0, 0]}]}]})",
                                "ok.json", &err))
        << err;
    EXPECT_EQ(engine.Find("x")->layer, 31);
    for (const char* file : {"huge_layer.json", "scene_extreme_values.json"}) {
        const std::string hostile = std::string(QM_TEST_FIXTURES) + "/hostile/" + file;
        EXPECT_FALSE(SceneFile::LoadFile(engine, hostile, &err));
        EXPECT_EQ(err.rfind(hostile + ": /", 0), 0u) << err;
    }
    EXPECT_NE(err.find("/far: 'position': 3.4e+38 is out of range"), std::string::npos) << err;
    EXPECT_EQ(engine.Objects().size(), 1u);  // nothing of the refused files stays
}

TEST(SceneFileTest, CloneCopiesFieldsAndPointsInternalReferencesIntoTheCopy) {
    Engine engine;
    SceneObject* root = engine.CreateObject("Trap");
    SceneObject* part = engine.CreateObject("Part", root);
    SceneObject* outside = engine.CreateObject("Outside");
    Probe* p = root->AddComponent<Probe>();
    p->count = 7;
    p->mood = Mood::Alert;
    p->target = part;
    p->points = {Ref<SceneObject>(outside)};
    SceneObject* copy = Instantiate(*root, Vector3(4, 0, 0), Quaternion::Identity());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->name, "Trap(Clone)");
    Probe* cp = copy->GetComponent<Probe>();
    EXPECT_EQ(cp->count, 7);
    EXPECT_EQ(cp->mood, Mood::Alert);
    EXPECT_EQ(cp->target.Get(), &copy->node.GetChild(0)->Owner());
    EXPECT_EQ(cp->points[0].Get(), outside);
    EXPECT_EQ(cp->awakeCount, 1);
    EXPECT_NEAR(copy->node.Position().x, 4, 1e-5);
}

// Scene files name the game's layers too: the table lives below the scene reader, so it
// holds even in a binary without physics.
TEST(SceneFileTest, LayerNamesComeFromTheOneLayerTable) {
    Engine engine;
    std::string err;
    ASSERT_TRUE(SceneFile::Load(engine, R"({"objects": [{"name": "Player", "layer": "PlayerLayer"},
        {"name": "Map", "layer": "Minimap"}, {"name": "Water", "layer": "Water"}, {"name": "Plain"}]})",
                                "layers.json", &err))
        << err;
    EXPECT_EQ(engine.Find("Player")->layer, LayerMask::NameToLayer("PlayerLayer"));
    EXPECT_EQ(engine.Find("Map")->layer, LayerMask::NameToLayer("Minimap"));
    EXPECT_EQ(engine.Find("Water")->layer, 4);
    EXPECT_EQ(engine.Find("Plain")->layer, 0);
}

struct SceneManagerTest : ::testing::Test {
    test::TempDir dir;
    std::string savedRoot;
    void SetUp() override {
        savedRoot = Resources::AssetsRoot();
        std::filesystem::create_directories(dir.Path() + "/scenes");
        std::filesystem::create_directories(dir.Path() + "/resources/Props");
        Write("scenes/build.json", R"({"scenes": ["First", "Second"]})");
        Write("scenes/First.json", R"({"objects": [{"name": "One"}, {"name": "Keeper"}]})");
        Write("scenes/Second.json", R"({"objects": [{"name": "Two", "template": "Props/Crate"}]})");
        Write("scenes/Broken.json", R"({"objects": [{"name": "X", "components": [{"type": "Nope"}]}]})");
        Write("resources/Props/Crate.json",
              R"({"name": "Crate", "tag": "MapObj", "children": [{"name": "Lid"}]})");
        Resources::SetAssetsRoot(dir.Path());
    }
    void TearDown() override { Resources::SetAssetsRoot(savedRoot); }
    void Write(const std::string& rel, const std::string& text) { std::ofstream(dir.File(rel)) << text; }
};

TEST_F(SceneManagerTest, LoadsByNameAndIndexKeepingPersistentObjects) {
    Engine engine;
    ASSERT_TRUE(SceneManager::LoadSceneNow(engine, "First"));
    EXPECT_EQ(engine.ActiveScene().buildIndex, 0);
    engine.DontDestroyOnLoad(engine.Find("Keeper"));
    SceneManager::LoadScene(1);
    EXPECT_NE(engine.Find("One"), nullptr) << "the switch waits for the end of the frame";
    engine.Step();
    EXPECT_EQ(engine.Find("One"), nullptr);
    EXPECT_NE(engine.Find("Keeper"), nullptr);
    SceneObject* two = engine.Find("Two");
    ASSERT_NE(two, nullptr);
    EXPECT_EQ(two->tag, "MapObj") << "built from the template";
    EXPECT_NE(two->node.Find("Lid"), nullptr);
    EXPECT_EQ(engine.ActiveScene().name, "Second");
}

TEST_F(SceneManagerTest, BrokenSceneKeepsTheRunningOne) {
    Engine engine;
    ASSERT_TRUE(SceneManager::LoadSceneNow(engine, "First"));
    std::string err;
    EXPECT_FALSE(SceneManager::LoadSceneNow(engine, "Broken", &err));
    EXPECT_NE(err.find("Broken.json: /X: unknown component type 'Nope'"), std::string::npos) << err;
    EXPECT_NE(engine.Find("One"), nullptr);
    EXPECT_FALSE(SceneManager::LoadSceneNow(engine, "../etc/passwd"));
}

TEST_F(SceneManagerTest, BackgroundLoadHoldsAtNinetyPercentUntilAllowed) {
    Engine engine;
    ASSERT_TRUE(SceneManager::LoadSceneNow(engine, "First"));
    auto op = SceneManager::LoadSceneAsync("Second");
    op->allowSceneActivation = false;
    std::vector<float> seen;
    for (int i = 0; i < 10; ++i) {
        engine.Step();
        seen.push_back(op->progress);
    }
    EXPECT_FLOAT_EQ(seen.back(), 0.9f);
    EXPECT_FALSE(op->isDone);
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    EXPECT_NE(engine.Find("One"), nullptr);
    op->allowSceneActivation = true;
    engine.Step();
    EXPECT_TRUE(op->isDone);
    EXPECT_FLOAT_EQ(op->progress, 1.0f);
    EXPECT_NE(engine.Find("Two"), nullptr);
    EXPECT_EQ(engine.Find("One"), nullptr);
}

// A background load builds its scene before it is let in: a broken file fails then, with the
// build's error, and a load whose running scene is left meanwhile fails and leaves nothing.
TEST_F(SceneManagerTest, BackgroundLoadFailsBeforeItIsLetInWhenBrokenOrLeft) {
    Engine engine;
    ASSERT_TRUE(SceneManager::LoadSceneNow(engine, "First"));
    auto broken = SceneManager::LoadSceneAsync("Broken");
    broken->allowSceneActivation = false;
    for (int i = 0; i < 10 && !broken->isDone; ++i) engine.Step();
    EXPECT_TRUE(broken->failed);
    EXPECT_NE(broken->error.find("unknown component type 'Nope'"), std::string::npos) << broken->error;
    EXPECT_NE(engine.Find("One"), nullptr);

    auto op = SceneManager::LoadSceneAsync("Second");
    op->allowSceneActivation = false;
    for (int i = 0; i < 10; ++i) engine.Step();
    ASSERT_FLOAT_EQ(op->progress, 0.9f);
    EXPECT_NE(engine.Find("Two", true), nullptr) << "built, dormant";
    EXPECT_EQ(engine.Find("Two"), nullptr);
    ASSERT_TRUE(SceneManager::LoadSceneNow(engine, "First"));
    EXPECT_TRUE(op->isDone && op->failed);
    EXPECT_EQ(engine.Find("Two", true), nullptr);
    op->allowSceneActivation = true;
    engine.Step();
    EXPECT_NE(engine.Find("One"), nullptr);
}

TEST_F(SceneManagerTest, InstantiateResourceNamesTheCopy) {
    Engine engine;
    SceneObject* c = InstantiateResource("Props/Crate", Vector3(1, 0, 0), Quaternion::Identity());
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->name, "Crate(Clone)");
    Log::ClearRecent();
    EXPECT_EQ(InstantiateResource("Props/Nothing"), nullptr);
    EXPECT_TRUE(Log::RecentContains("Props/Nothing"));
}

}  // namespace

REGISTER_COMPONENT(Probe);
