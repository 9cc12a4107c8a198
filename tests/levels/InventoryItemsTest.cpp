// The inventory's things as shipped: every item template is its kind with a slot picture,
// the levels hold their inventory and the yard its loose objects and pickups, and the HUD's
// slot strip sits clear of the other controls. The window cases keep pictures for a person
// to look at: photos/items-*.png and photos/slots-*.png in the test's working folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "game/hud/UIElementsController.h"
#include "game/inventory/GridCounter.h"
#include "game/inventory/Inventory.h"
#include "game/inventory/InventoryHands.h"
#include "game/inventory/InventoryItem.h"
#include "game/inventory/UIInventorySlot.h"
#include "game/shop/SuperShop.h"
#include "game/world/MapObj.h"
#include "platform/core/Engine.h"
#include "platform/core/EventTrace.h"
#include "platform/core/LevelContext.h"
#include "platform/core/Log.h"
#include "platform/core/Node.h"
#include "platform/graphics/Sprite.h"
#include "platform/input/Input.h"
#include "platform/io/Resources.h"
#include "platform/io/SceneFile.h"
#include "platform/navigation/NavMesh.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "support/LevelLoad.h"
#include "support/LevelSession.h"
#include "support/TestWindow.h"

using namespace qm;

namespace {

const std::set<std::string> kStackable = {"Apple",     "Battery",     "StickyBullet",
                                          "SoundTrap", "ElectroTrap", "IceTrap"};

std::string KindOf(const std::string& resourcePath) {
    return resourcePath.substr(resourcePath.rfind('/') + 1);
}

TEST(InventoryItems, EveryTemplateIsItsKindAndHasItsPicture) {
    test::LevelSession session;
    Engine engine;
    test::LevelSession::InstallSystems(engine);
    Log::ClearRecent();
    std::set<std::string> kinds;
    for (const std::string& path : Resources::List(InventoryItem::kTemplateFolder)) {
        const std::string kind = KindOf(path);
        kinds.insert(kind);
        SceneObject* o = InstantiateResource(path);
        ASSERT_NE(o, nullptr) << path;
        auto* item = o->GetComponent<InventoryItem>();
        ASSERT_NE(item, nullptr) << path;
        EXPECT_EQ(item->ItemName, kind) << "the kind is read from the object's name";
        EXPECT_EQ(item->isCollectable, kStackable.count(kind) == 1) << kind;
        EXPECT_EQ(o->tag, kStackable.count(kind) ? kind : "InvObj") << kind;
        auto* body = o->GetComponent<Rigidbody>();
        ASSERT_NE(body, nullptr) << kind;
        EXPECT_GT(body->Mass(), 0.01f) << kind;
        EXPECT_LT(body->Mass(), 3.0f) << kind << " is carried in one hand";
        EXPECT_NE(o->GetComponent<Collider>(), nullptr) << kind << ": the look ray finds it by its collider";
        EXPECT_NE(o->node.Find("Model"), nullptr) << kind;
        auto sprite = Sprite::Load(item->Sprite);
        ASSERT_NE(sprite, nullptr) << item->Sprite;
        EXPECT_GE(sprite->Width(), 96) << item->Sprite << " is sharp at slot size";
    }
    // What the game asks for by name: the story's items and the shop's offers.
    for (const char* kind :
         {"Apple",    "Battery",     "StickyBullet",   "SoundTrap",         "ElectroTrap", "IceTrap",
          "GateKey",  "MedKey",      "SilverKey",      "GoldKey",           "Card Silver", "Card Green",
          "Card Red", "Water Valve", "AlienKey",       "AlienKeyActivated", "Nippers",     "Blaster",
          "Shocker",  "Gun",         "CodeSmartPhone", "SecretSphere"})
        EXPECT_EQ(kinds.count(kind), 1u) << "no template for " << kind;
    for (const SuperShop::Offer& offer : SuperShop::kCatalogue)
        EXPECT_EQ(kinds.count(KindOf(offer.itemPath)), 1u) << "the shop offers " << offer.itemPath;
    for (const std::string& line : Log::Recent()) EXPECT_EQ(line.find("[error]"), std::string::npos) << line;
}

TEST(InventoryItems, LevelsHoldTheirInventoryAndEveryPickupHasATemplate) {
    for (const char* level : {"SimpleGameLevel", "Level_2"}) {
        test::LevelSession session;
        Engine engine;
        ASSERT_TRUE(test::LoadScene(engine, level));
        EXPECT_EQ(engine.FindObjectsOfType<Inventory>(true).size(), 1u) << level;
        SceneObject* inventory = engine.Find("Inventory", true);
        ASSERT_NE(inventory, nullptr) << level;
        EXPECT_NE(inventory->GetComponent<Inventory>(), nullptr) << level;
        // A saved slot is rebuilt from the template of its name: whatever lies in a level has one.
        std::set<std::string> kinds;
        for (const std::string& path : Resources::List(InventoryItem::kTemplateFolder))
            kinds.insert(KindOf(path));
        for (SceneObject* o : engine.FindObjectsWithTag("InvObj")) {
            auto* item = o->GetComponent<InventoryItem>();
            ASSERT_NE(item, nullptr) << level << ": " << o->Path()
                                     << " is tagged InvObj but cannot be picked up";
            EXPECT_EQ(kinds.count(item->ItemName), 1u) << level << ": no template for " << item->ItemName;
            EXPECT_NE(o->GetComponent<Rigidbody>(), nullptr) << o->Path();
        }
    }
}

TEST(InventoryItems, YardHasLooseObjectsWithGripsAndPickups) {
    test::LevelSession session;
    Engine engine;
    ASSERT_TRUE(test::LoadScene(engine, "SimpleGameLevel"));
    int bottles = 0, crates = 0;
    for (SceneObject* o : engine.FindObjectsWithTag("MapObj")) {
        MapObj* m = o->GetComponent<MapObj>();
        ASSERT_NE(m, nullptr) << o->Path() << " is tagged MapObj but is no loose object";
        EXPECT_TRUE(m->_rightHand && m->_leftHand) << o->Path() << " has no grip points";
        ASSERT_TRUE(m->_rigid) << o->Path();
        if (o->Path().rfind("/Level/Yard/", 0) == 0) {
            EXPECT_FALSE(m->_rigid->IsKinematic()) << o->Path() << " lies loose";
        }
        EXPECT_GT(m->_rigid->Mass(), 0.1f) << o->Path();
        EXPECT_LE(m->_rigid->Mass(), 15.0f) << o->Path();
        EXPECT_NE(o->GetComponent<Collider>(), nullptr) << o->Path();
        if (m->_rightHand && m->_leftHand) {
            EXPECT_GT(m->_rightHand->LocalPosition().x, m->_leftHand->LocalPosition().x) << o->Path();
        }
        if (o->name.rfind("Bottle", 0) == 0) ++bottles;
        if (o->name.rfind("Crate", 0) == 0 || o->name.find("Box") != std::string::npos) ++crates;
    }
    EXPECT_GE(bottles, 3);
    EXPECT_GE(crates, 3);
    for (const char* kind : {"Apple", "Battery", "GateKey"}) {
        SceneObject* o = engine.Find(kind);
        ASSERT_NE(o, nullptr) << kind;
        auto* item = o->GetComponent<InventoryItem>();
        ASSERT_NE(item, nullptr) << kind;
        EXPECT_EQ(item->ItemName, kind);
    }
    // Nothing lying about makes a noise as it settles, and nothing rolls away.
    SceneObject* bottle = engine.FindByPath("/Level/Yard/Bottle");
    ASSERT_NE(bottle, nullptr);
    const Vector3 before = bottle->node.Position();
    EventTrace::Capture();
    engine.StepFrames(120);
    for (const std::string& e : EventTrace::Captured())
        EXPECT_EQ(e.find("\"noise\""), std::string::npos) << "settling is silent: " << e;
    EventTrace::Close();
    EXPECT_LT(Vector3::Distance(before, bottle->node.Position()), 0.05f)
        << "the path's bottle stands where it was put";
    // The bottle on the path lies a short walk from the neighbour's patrol point in the yard:
    // he walks to its level-2 noise (up to 20) when it is thrown.
    SceneObject* p3 = engine.Find("P3", true);
    ASSERT_NE(p3, nullptr);
    NavMeshPath path;
    ASSERT_TRUE(
        NavMesh::CalculatePath(p3->node.Position(), bottle->node.Position(), NavMesh::AllAreas, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
    EXPECT_GT(path.Length(), 9.0f);
    EXPECT_LT(path.Length(), 15.0f);
}

// The bottle on the path, let go from the hand's height: a tap's push (1) drops it, a full
// throw (10) sends it off at 4 units per second; either lands as a loud noise.
TEST(InventoryItems, BottleFromTheHandLandsLoudEnough) {
    struct Case {
        float impulse;
        int level;
    };
    for (Case c : {Case{1, 2}, Case{10, 2}}) {
        SCOPED_TRACE("impulse " + std::to_string(c.impulse));
        test::LevelSession session;
        Engine engine;
        ASSERT_TRUE(test::LoadScene(engine, "SimpleGameLevel"));
        engine.StepFrames(10);
        SceneObject* bottle = engine.FindByPath("/Level/Yard/Bottle");
        ASSERT_NE(bottle, nullptr);
        auto* body = bottle->GetComponent<Rigidbody>();
        body->SetIsKinematic(true);
        bottle->node.SetPosition(bottle->node.Position() + Vector3{0, 1.1f, 0});
        engine.Step();
        body->SetIsKinematic(false);
        body->AddForce({0, 0, c.impulse}, ForceMode::Impulse);
        EventTrace::Capture();
        engine.StepFrames(90);
        int level = -1;
        for (const std::string& e : EventTrace::Captured()) {
            if (e.find("\"source\":\"impact\",\"object\":\"Bottle\"") == std::string::npos) continue;
            const size_t at = e.find("\"level\":");
            ASSERT_NE(at, std::string::npos) << e;
            level = e[at + 8] - '0';
            break;
        }
        EventTrace::Close();
        EXPECT_EQ(level, c.level);
    }
}

TEST(InventoryItems, HudHasTenHiddenSlotsWithCounters) {
    test::LevelSession session;
    Engine engine;
    ASSERT_TRUE(test::LoadScene(engine, "SimpleGameLevel"));
    engine.StepFrames(2);
    ASSERT_TRUE(GridCounter::_transform);
    EXPECT_EQ(GridCounter::GridCount(), 10);
    const auto& slots = GridCounter::_transform->Children();
    ASSERT_EQ(slots.size(), 10u);
    for (size_t i = 0; i < slots.size(); ++i) {
        SceneObject& slot = slots[i]->Owner();
        EXPECT_EQ(slot.name, "Slot" + std::to_string(i + 1));
        EXPECT_FALSE(slot.ActiveSelf()) << slot.name << " is hidden until it holds an item";
        EXPECT_NE(slot.GetComponent<UIInventorySlot>(), nullptr) << slot.name;
        auto* image = slot.GetComponent<Image>();
        ASSERT_NE(image, nullptr) << slot.name;
        EXPECT_TRUE(image->raycastTarget) << slot.name << " takes taps and swipes";
        ASSERT_FALSE(slot.node.Children().empty()) << slot.name;
        EXPECT_NE(slot.node.Children()[0]->Owner().GetComponent<Text>(), nullptr)
            << slot.name << ": its counter";
    }
}

// Takes items into the inventory as a pickup does: from their templates, through
// AddToInventory.
void TakeIntoInventory(std::initializer_list<const char*> kinds) {
    ASSERT_TRUE(Inventory::Instance);
    for (const char* kind : kinds) {
        SceneObject* o = InstantiateResource(std::string(InventoryItem::kTemplateFolder) + kind);
        ASSERT_NE(o, nullptr) << kind;
        auto* item = o->GetComponent<InventoryItem>();
        ASSERT_NE(item, nullptr) << kind;
        ASSERT_TRUE(Inventory::Instance->AddToInventory(*item, false)) << kind;
    }
}

UIInventorySlot* SlotHolding(const std::string& itemName) {
    for (Node* n : GridCounter::_transform->Children()) {
        auto* slot = n->Owner().GetComponent<UIInventorySlot>();
        if (slot && slot->Shown() && slot->_uiSlotItem && slot->_uiSlotItem->ItemName == itemName)
            return slot;
    }
    return nullptr;
}

TEST(InventoryItems, EachNumberKeyTapsItsSlot) {
    test::LevelSession session;
    Engine engine;
    ASSERT_TRUE(test::LoadScene(engine, "SimpleGameLevel"));
    engine.StepFrames(6 * 60);
    TakeIntoInventory({"Battery", "Shocker", "GateKey"});
    engine.StepFrames(2);
    InventoryHands* hands = engine.Context().GetOrNull<InventoryHands>();
    ASSERT_NE(hands, nullptr);
    const auto& slots = GridCounter::_transform->Children();
    for (size_t i = 0; i < 3; ++i) {
        auto* slot = slots[i]->Owner().GetComponent<UIInventorySlot>();
        ASSERT_TRUE(slot->Shown() && slot->_uiSlotItem) << "slot " << i + 1;
        const std::string name = slot->_uiSlotItem->ItemName;
        const Key key = static_cast<Key>(static_cast<int>(Key::Alpha1) + static_cast<int>(i));
        for (bool held : {true, false}) {  // the key takes it into the hand, and again puts it back
            Input::SetKeyState(key, true);
            engine.Step();
            Input::SetKeyState(key, false);
            engine.StepFrames(2);
            SceneObject* inHand = hands->ObjInHands();
            auto* item = inHand ? inHand->GetComponent<InventoryItem>() : nullptr;
            if (held) {
                ASSERT_NE(item, nullptr) << "key " << i + 1 << " left the hand empty";
                EXPECT_EQ(item->ItemName, name) << "key " << i + 1;
            } else {
                EXPECT_EQ(item, nullptr) << "key " << i + 1 << " again puts " << name << " back";
            }
        }
    }
}

// ----------------------------------------------------------------------------- in a window
constexpr int kW = 1280, kH = 720;

bool Overlap(const UIRect& a, const UIRect& b) {
    return a.x < b.XMax() && b.x < a.XMax() && a.y < b.YMax() && b.y < a.YMax();
}

struct Size {
    int w, h;
};

// The first level in a window of the parameter's size, its opening curtain cleared.
class InventorySlotsWindowTest : public ::testing::TestWithParam<Size> {
protected:
    void SetUp() override {
        size = GetParam();
        if (!Window::Open(size.w, size.h, "slots test", false)) return test::SkipOrFailWithoutWindow();
        engine = std::make_unique<Engine>();
        renderer = &test::LevelSession::InstallSystemsForPictures(*engine);
        ASSERT_TRUE(test::LoadScene(*engine, "SimpleGameLevel"));
        engine->StepFrames(6 * 60);
    }
    void TearDown() override {
        engine.reset();
        Window::Close();
    }
    Size size{};
    test::LevelSession session;
    std::unique_ptr<Engine> engine;
    Renderer* renderer = nullptr;
};

// All ten slots shown with pictures: the five in view stay inside the screen and off every
// other control, at a wide and a small screen.
TEST_P(InventorySlotsWindowTest, StripIsClearOfTheControls) {
    ASSERT_TRUE(GridCounter::_transform);
    const char* kinds[] = {"Apple", "GateKey", "Battery", "Card Red", "Blaster"};
    std::vector<UIRect> shown;
    int i = 0;
    for (Node* n : GridCounter::_transform->Children()) {
        n->Owner().SetActive(true);
        n->Owner().GetComponent<Image>()->SetSprite(std::string("InventorySprites/") + kinds[i % 5]);
        if (i == 0) n->Owner().node.Children()[0]->Owner().GetComponent<Text>()->text = "3";
        if (i++ < 5) shown.push_back(n->Owner().GetComponent<RectTransform>()->ScreenRect());
    }
    UIElementsController* hud = UIElementsController::Instance.Get();
    ASSERT_NE(hud, nullptr);
    std::string name = "photos/slots-" + std::to_string(size.w) + "x" + std::to_string(size.h) + ".png";
    std::error_code ec;
    std::filesystem::create_directories("photos", ec);
    engine->StepFrames(2);
    renderer->RequestCapture(name);
    engine->Step();
    for (const UIRect& r : shown) {
        EXPECT_GE(r.x, 0);
        EXPECT_GE(r.y, 0);
        EXPECT_LE(r.XMax(), size.w);
        EXPECT_LE(r.YMax(), size.h);
        EXPECT_GT(r.width, 40) << "big enough to tap";
        for (const char* control : {"Joystick", "ThrowMapObj", "ForceCircle", "PushPull", "Jump", "SitBtn",
                                    "InteractBtn", "TaskBtn"}) {
            SceneObject* c = engine->Find(control, true);
            ASSERT_NE(c, nullptr) << control;
            EXPECT_FALSE(Overlap(r, c->GetComponent<RectTransform>()->ScreenRect()))
                << "a slot covers " << control;
        }
    }
}

// Three different items taken as pickups are: each slot shows its own picture (not a blank
// square), and the stack its count.
TEST_P(InventorySlotsWindowTest, PickedUpItemsShowTheirPicturesAndCounts) {
    TakeIntoInventory({"Battery", "Battery", "Shocker", "GateKey"});
    engine->StepFrames(2);
    UIInventorySlot* battery = SlotHolding("Battery");
    ASSERT_NE(battery, nullptr);
    ASSERT_TRUE(battery->CollectableText);
    EXPECT_EQ(battery->CollectableText->text, "2");
    std::error_code ec;
    std::filesystem::create_directories("photos", ec);
    renderer->RequestCapture("photos/slots-filled-" + std::to_string(size.w) + "x" + std::to_string(size.h) +
                             ".png");
    engine->Step();
    const ScreenCapture shot = renderer->LastCapture();
    ASSERT_EQ(shot.width, size.w);

    // Each slot's pixels, sampled on a grid, from the top left (capture rows run from the top).
    std::vector<std::vector<int>> looks;
    for (const char* name : {"Battery", "Shocker", "GateKey"}) {
        UIInventorySlot* slot = SlotHolding(name);
        ASSERT_NE(slot, nullptr) << name;
        const UIRect r = slot->gameObject()->GetComponent<RectTransform>()->ScreenRect();
        std::vector<int> look;
        int nearWhite = 0;
        for (int gy = 1; gy < 12; ++gy)
            for (int gx = 1; gx < 12; ++gx) {
                uint8_t p[4];
                const int x = static_cast<int>(r.x + r.width * gx / 12);
                const int y = static_cast<int>(r.y + r.height * gy / 12);
                shot.Pixel(x, size.h - 1 - y, p);
                look.insert(look.end(), {p[0], p[1], p[2]});
                if (p[0] > 235 && p[1] > 235 && p[2] > 235) ++nearWhite;
            }
        EXPECT_LT(nearWhite, 121 * 9 / 10) << name << "'s slot is a blank square";
        looks.push_back(std::move(look));
    }
    for (size_t a = 0; a < looks.size(); ++a)
        for (size_t b = a + 1; b < looks.size(); ++b) {
            int differ = 0;
            for (size_t i = 0; i < looks[a].size(); i += 3)
                if (std::abs(looks[a][i] - looks[b][i]) + std::abs(looks[a][i + 1] - looks[b][i + 1]) +
                        std::abs(looks[a][i + 2] - looks[b][i + 2]) >
                    40)
                    ++differ;
            EXPECT_GT(differ, 12) << "slots " << a + 1 << " and " << b + 1 << " look the same";
        }
}

INSTANTIATE_TEST_SUITE_P(WindowSizes, InventorySlotsWindowTest,
                         ::testing::Values(Size{1280, 720}, Size{800, 600}), [](const auto& info) {
                             return std::to_string(info.param.w) + "x" + std::to_string(info.param.h);
                         });

class InventoryItemsWindowTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { noDisplay = !Window::Open(kW, kH, "items test", false); }
    static void TearDownTestSuite() { Window::Close(); }
    void SetUp() override {
        if (noDisplay) return test::SkipOrFailWithoutWindow();
        renderer = &test::LevelSession::InstallSystemsForPictures(engine);
        ASSERT_TRUE(test::LoadScene(engine, "SimpleGameLevel"));
        engine.StepFrames(6 * 60);
        for (Camera* c : Camera::AllEnabled())
            if (c->gameObject()->tag == "MainCamera") c->SetEnabled(false);
        SceneObject* o = engine.CreateObject("PhotoCamera");
        o->tag = "MainCamera";
        photo = o->AddComponent<Camera>();
        photo->clearFlags = CameraClearFlags::Skybox;
        photo->fieldOfView = 60;
        photo->cullingMask = ~(1 << 16);
        std::error_code ec;
        std::filesystem::create_directories("photos", ec);
    }
    void Shoot(const std::string& name, Vector3 from, Vector3 at) {
        photo->node().SetPosition(from);
        photo->node().SetRotation(Quaternion::LookRotation(at - from));
        engine.StepFrames(2);
        renderer->RequestCapture("photos/" + name + ".png");
        engine.Step();
        EXPECT_TRUE(std::filesystem::exists("photos/" + name + ".png")) << name;
    }
    // A row of items held still in the air above the street, `gap` apart, turned by yaw.
    void Row(std::initializer_list<const char*> kinds, Vector3 at, float yaw = 0, float gap = 0.22f) {
        float x = at.x - gap / 2 * (static_cast<float>(kinds.size()) - 1);
        for (const char* kind : kinds) {
            SceneObject* o = InstantiateResource(std::string(InventoryItem::kTemplateFolder) + kind);
            ASSERT_NE(o, nullptr) << kind;
            o->GetComponent<Rigidbody>()->SetIsKinematic(true);
            o->node.SetPositionAndRotation({x, at.y, at.z}, Quaternion::Euler(0, yaw, 0));
            x += gap;
        }
    }
    static inline bool noDisplay = false;
    test::LevelSession session;
    Engine engine;
    Renderer* renderer = nullptr;
    Camera* photo = nullptr;
};

TEST_F(InventoryItemsWindowTest, YardAndItemsCloseUp) {
    // The bottle on the path with a crate behind it, as the player comes up the path.
    Shoot("items-yard", {1.2f, 1.5f, 4.8f}, {1.5f, 0.3f, 8.5f});
    Shoot("items-crates", {-5.6f, 1.5f, 7.0f}, {-7.8f, 0.3f, 9.3f});
    Shoot("items-shed", {-14.2f, 1.4f, 0.6f}, {-15.8f, 0.2f, 3.0f});
    Shoot("items-apples", {-10.2f, 1.2f, -2.2f}, {-12, 0.1f, -4});
    Row({"GateKey", "MedKey", "SilverKey", "GoldKey", "Card Silver", "Card Green", "Card Red"},
        {0, 1.2f, -20});
    Shoot("items-keys", {0, 1.45f, -20.75f}, {0, 1.2f, -20});
    Row({"Apple", "Battery", "StickyBullet", "CodeSmartPhone", "SecretSphere", "Water Valve"},
        {10, 1.2f, -20});
    Shoot("items-small", {10, 1.45f, -20.8f}, {10, 1.2f, -20});
    Row({"Blaster", "Shocker", "Gun", "Nippers", "AlienKey", "AlienKeyActivated"}, {20, 1.2f, -20}, 90, 0.5f);
    Shoot("items-gadgets", {20, 1.5f, -21.4f}, {20, 1.2f, -20});
    Row({"SoundTrap", "ElectroTrap", "IceTrap"}, {-10, 1.2f, -20});
    Shoot("items-traps", {-10, 1.55f, -20.8f}, {-10, 1.2f, -20});
}

}  // namespace
