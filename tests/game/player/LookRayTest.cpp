#include "PlayerFixture.h"
#include "game/hud/UIElementsController.h"
#include "game/player/BinocularsHelper.h"
#include "game/player/MinimapCameraController.h"
#include "game/world/TheNote.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

using namespace qm;
using qm::test::PlayerFixture;

namespace {

// Stand-ins for kinds other subsystems add; the look ray and the buttons go by kind name.
class Blaster : public Component {
    QM_COMPONENT(Blaster)
};

struct LookRayTest : PlayerFixture {
    std::vector<std::string> events;
    Subscription s1, s2, s3;
    UIElementsController* hud = nullptr;

    void SetUp() override {
        PlayerFixture::SetUp();
        hud = UIElementsController::Instance.Get();
        ASSERT_NE(hud, nullptr);
        s1 = PlayerRaycaster::OnTarget.Subscribe([this] { events.push_back("OnTarget"); });
        s2 = PlayerRaycaster::OffTarget.Subscribe([this] { events.push_back("OffTarget"); });
        s3 = PlayerRaycaster::OnSeller.Subscribe([this] { events.push_back("OnSeller"); });
    }
    // Something 1.5 units straight ahead of the camera.
    SceneObject* InView(const char* name, const char* tag, SceneObject* parent = nullptr) {
        Node* cam = &ray->node();
        SceneObject* o = engine.CreateObject(name, parent);
        o->tag = tag;
        o->node.SetPosition(cam->Position() + cam->Forward() * 1.5f);
        o->AddComponent<BoxCollider>()->size = {0.5f, 0.5f, 0.5f};
        return o;
    }
    void Look() {
        events.clear();
        ray->Cast();
    }
    std::string FaceOf(const Ref<Button>& b) {
        Image* img = b->gameObject()->GetComponent<Image>();
        return img ? img->sprite : "";
    }
};

TEST_F(LookRayTest, DoorHitOnAChildColliderRecordsTheParent) {
    SceneObject* door = engine.CreateObject("Door1");
    door->tag = "Door";
    SceneObject* panel = InView("Panel", "Door", door);
    Look();
    EXPECT_EQ(events, (std::vector<std::string>{"OnTarget"}));
    EXPECT_EQ(PlayerRaycaster::_findedItem.Get(), door);
    (void)panel;
}

TEST_F(LookRayTest, EventGoesOutBeforeTheObjectIsRecorded) {
    SceneObject* seen = nullptr;
    Subscription s = PlayerRaycaster::OnTarget.Subscribe([&] { seen = PlayerRaycaster::_findedItem.Get(); });
    SceneObject* box = InView("Box", "MapObj");
    Look();
    EXPECT_EQ(seen, nullptr);
    Look();
    EXPECT_EQ(seen, box);
}

TEST_F(LookRayTest, ObjectInHandAndSellerLeaveTheRecord) {
    SceneObject* apple = InView("Apple1", "Apple");
    Look();
    ASSERT_EQ(PlayerRaycaster::_findedItem.Get(), apple);
    engine.DestroyImmediate(apple);

    SceneObject* box = InView("Box", "MapObj");
    PlayerController::_objInHands = box;
    PlayerRaycaster::_findedItem = nullptr;
    SceneObject* before = engine.CreateObject("Earlier");
    PlayerRaycaster::_findedItem = before;
    Look();
    EXPECT_EQ(events, (std::vector<std::string>{"OffTarget"}));
    EXPECT_EQ(PlayerRaycaster::_findedItem.Get(), before);
    PlayerController::_objInHands = nullptr;
    engine.DestroyImmediate(box);

    InView("Seller", "Seller");
    Look();
    EXPECT_EQ(events, (std::vector<std::string>{"OnSeller"}));
    EXPECT_EQ(PlayerRaycaster::_findedItem.Get(), before);
}

TEST_F(LookRayTest, NothingWithinReachIsOffTarget) {
    SceneObject* far = InView("Box", "MapObj");
    far->node.SetPosition(ray->node().Position() + ray->node().Forward() * 3.0f);
    Look();
    EXPECT_EQ(events, (std::vector<std::string>{"OffTarget"}));
    EXPECT_EQ(PlayerRaycaster::_findedItem.Get(), nullptr);
}

TEST_F(LookRayTest, ButtonsFollowWhatIsInView) {
    SceneObject* apple = InView("Apple1", "Apple");
    int hints = 0;
    Subscription h = PlayerController::PushPullHint.Subscribe([&] { ++hints; });
    Look();
    Look();  // handlers settle on the second frame
    EXPECT_TRUE(hud->_pushPullButton->interactable);
    EXPECT_GE(hints, 1);
    engine.DestroyImmediate(apple);

    SceneObject* note = InView("Note", "Untagged");
    note->AddComponent<TheNote>();
    Look();
    Look();
    EXPECT_TRUE(hud->_noteButton->gameObject()->ActiveSelf());
    EXPECT_FALSE(hud->_interactButton->gameObject()->ActiveSelf()) << "one group member at a time";
    EXPECT_TRUE(hud->_noteButton->interactable);
    engine.DestroyImmediate(note);

    Look();  // nothing in view
    EXPECT_FALSE(hud->_pushPullButton->interactable);
    EXPECT_FALSE(hud->_noteButton->interactable);
    EXPECT_EQ(FaceOf(hud->_noteButton), "Sprites/action");
}

TEST_F(LookRayTest, HeldBlasterKeepsItsFireButtonWithTheRightFace) {
    SceneObject* gun = engine.CreateObject("Blaster");
    gun->AddComponent<Blaster>();
    PlayerController::_objInHands = gun;
    PlayerPrefs::SetInt("BlasterShots", 0);
    Look();
    EXPECT_TRUE(hud->_fireButton->gameObject()->ActiveSelf());
    EXPECT_TRUE(hud->_fireButton->interactable);
    EXPECT_EQ(FaceOf(hud->_fireButton), "Sprites/battery-low");
    PlayerPrefs::SetInt("BlasterShots", 3);
    Look();
    EXPECT_EQ(FaceOf(hud->_fireButton), "Sprites/Fire");
    PlayerController::_objInHands = nullptr;
}

struct BinocularsTest : LookRayTest {
    Camera* cam = nullptr;
    SceneObject* target = nullptr;
    SceneObject* stand = nullptr;
    BinocularsHelper* bin = nullptr;

    // A stand in view and its target far off at `at`.
    void Build(Vector3 at) {
        SceneObject* camObj = ray->gameObject();
        camObj->tag = "MainCamera";
        cam = camObj->AddComponent<Camera>();
        target = engine.CreateObject("BinocularsTarget");
        target->node.SetPosition(at);
        stand = InView("Stand", "Binoculars");
        bin = stand->AddComponent<BinocularsHelper>();
        engine.StepFrames(2);
    }
    Vector3 Flat(Vector3 v) { return Vector3(v.x, 0, v.z).Normalized(); }
};

TEST_F(BinocularsTest, BinocularsFreezeTheLookAndZoom) {
    Build({30, 5, 30});
    Look();
    Look();
    EXPECT_TRUE(hud->_binocularsButton->gameObject()->ActiveSelf());
    EXPECT_TRUE(hud->_binocularsButton->interactable);
    bin->BinocularsView();
    EXPECT_FLOAT_EQ(cam->fieldOfView, 10);
    EXPECT_FALSE(fps->CanRotate);
    Vector3 toTarget = (target->node.Position() - cam->node().Position()).Normalized();
    EXPECT_GT(Vector3::Dot(cam->node().Forward(), toTarget), 0.999f);
    engine.DestroyImmediate(stand->GetComponent<BoxCollider>());
    Look();  // the target is gone from view: the button stays usable while the view is open
    EXPECT_TRUE(hud->_binocularsButton->interactable);
    bin->BinocularsView();
    EXPECT_FLOAT_EQ(cam->fieldOfView, 60);
    EXPECT_TRUE(fps->CanRotate);
}

TEST_F(BinocularsTest, HeStandsStillWhileLookingAndWalksWhereHeLooksAfter) {
    Vector3 eye = ray->node().Position();
    Build(eye + Vector3(20 * std::sin(60 * Mathf::Deg2Rad), 5, 20 * std::cos(60 * Mathf::Deg2Rad)));
    engine.DestroyImmediate(stand->GetComponent<BoxCollider>());  // nothing in his way
    bin->BinocularsView();
    Vector3 toTarget = (target->node.Position() - cam->node().Position()).Normalized();
    EXPECT_GT(Vector3::Dot(cam->node().Forward(), toTarget), 0.999f);

    Vector3 before = player->node.Position();
    Move(0, 1);  // keys still give the axes while the joystick is hidden
    engine.StepFrames(30);
    Move(0, 0);
    Vector3 moved = player->node.Position() - before;
    EXPECT_LT(Vector3(moved.x, 0, moved.z).Magnitude(), 0.01f);
    pc->Effects().Freez(0.2f);  // a freeze that ends while he looks leaves the look fixed
    engine.StepFrames(Steps(0.3f));
    EXPECT_FALSE(pc->controlDisabled);
    EXPECT_FALSE(fps->CanRotate);

    bin->BinocularsView();
    EXPECT_TRUE(fps->CanRotate);
    Vector3 view = cam->node().Forward();
    EXPECT_NEAR(player->node.InverseTransformDirection(view).x, 0, 1e-3)
        << "the camera is not turned against the body";
    before = player->node.Position();
    Move(0, 0.5f);
    engine.StepFrames(60);
    Move(0, 0);
    EXPECT_GT(Vector3::Dot(Flat(player->node.Position() - before), Flat(view)), 0.999f);
}

TEST_F(BinocularsTest, ViewIsDarkOutsideTwoRoundLenses) {
    Build({30, 5, 30});
    bin->BinocularsView();
    ASSERT_TRUE(hud->BinocularsView->ActiveInHierarchy());
    Image* mask = hud->BinocularsView->GetComponent<Image>();
    ASSERT_NE(mask, nullptr);
    ASSERT_NE(mask->GetSprite(), nullptr) << "the overlay needs its mask";
    const auto& img = mask->GetSprite()->Image();
    auto alpha = [&](float u, float v) {
        int x = static_cast<int>(u * (img.Width() - 1)), y = static_cast<int>(v * (img.Height() - 1));
        return img.Pixels()[(static_cast<size_t>(y) * img.Width() + x) * 4 + 3];
    };
    struct Spot {
        float u, v;
        bool dark;
    } spots[] = {{0.33f, 0.5f, false},
                 {0.67f, 0.5f, false},
                 {0.5f, 0.2f, true},
                 {0.02f, 0.5f, true},
                 {0.5f, 0.5f, false}};
    for (auto p : spots) EXPECT_EQ(alpha(p.u, p.v) > 200, p.dark) << p.u << ", " << p.v;
    RectTransform* rt = hud->BinocularsView->GetComponent<RectTransform>();
    ASSERT_NE(rt, nullptr);
    EXPECT_TRUE(rt->anchorMin.x == rt->anchorMax.x && rt->anchorMin.y == rt->anchorMax.y);
    EXPECT_FLOAT_EQ(rt->sizeDelta.x, rt->sizeDelta.y) << "square, so the lenses stay round";
}

TEST_F(LookRayTest, MinimapShowsOnlyThePlayersFloor) {
    SceneObject* mapCam = engine.CreateObject("MiniMapCam");
    auto* mini = engine.CreateDormant("Minimap")->AddComponent<MinimapCameraController>();
    for (int i = 0; i < 4; ++i)
        mini->_houseFloors.emplace_back(engine.CreateObject("Floor" + std::to_string(i)));
    engine.Activate(mini->gameObject());
    engine.Step();
    auto shown = [&] {
        std::vector<int> s;
        for (int i = 0; i < 4; ++i)
            if (mini->_houseFloors[static_cast<size_t>(i)]->ActiveSelf()) s.push_back(i);
        return s;
    };
    EXPECT_EQ(shown(), (std::vector<int>{3})) << "starts outside";
    engine.Find("Ground")->tag = "Untagged";  // inside the house he stands on a plain floor
    SceneObject* area = engine.CreateDormant("SecondFloorVolume");
    area->tag = "SecondFloorArea";
    auto* box = area->AddComponent<BoxCollider>();
    box->isTrigger = true;
    box->size = {4, 4, 4};
    area->node.SetPosition(player->node.Position() + Vector3(3, 0, 0));
    engine.Activate(area);
    Move(1, 0);  // walk into it
    engine.StepFrames(45);
    Move(0, 0);
    EXPECT_EQ(shown(), (std::vector<int>{1}));
    EXPECT_NEAR(mapCam->node.Position().y, player->node.Position().y + 30, 1e-3);
    EXPECT_GT(Vector3::Dot(mapCam->node.Forward(), Vector3::Down()), 0.999f);
}

}  // namespace
