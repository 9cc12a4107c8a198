// The door button from the player's side: what it shows for a door, bolt or card reader in
// view, and what one press does to it.
#include <functional>

#include "PlayerFixture.h"
#include "game/foundation/SceneController.h"
#include "game/hud/UIElementsController.h"
#include "game/world/AlienKeyPanel.h"
#include "game/world/AlienLock.h"
#include "game/world/BoltController.h"
#include "game/world/DoorNextLevel.h"
#include "game/world/DoorVertical.h"
#include "game/world/Doors.h"
#include "game/world/ElectricField.h"
#include "game/world/Elevetor.h"
#include "game/world/Leverage.h"
#include "game/world/PortalBtn.h"
#include "game/world/SecondGateController.h"
#include "platform/core/EventTrace.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "support/GameScene.h"

using namespace qm;
using qm::test::PlayerFixture;

namespace {

struct DoorButtonTest : PlayerFixture {
    UIElementsController* hud = nullptr;

    void SetUp() override {
        test::AddLocalization(engine);
        PlayerFixture::SetUp();
        hud = UIElementsController::Instance.Get();
        ASSERT_NE(hud, nullptr);
        EventTrace::Capture();
    }
    void TearDown() override {
        EventTrace::Close();
        PlayerFixture::TearDown();
    }
    // A door 1.6 units ahead: the hinge carries Doors, the look ray hits the leaf.
    Doors* DoorInView(const char* name = "Door1") {
        Node* cam = &ray->node();
        Vector3 at = cam->Position() + cam->Forward() * 1.6f;
        SceneObject* hinge = engine.CreateDormant(name);
        hinge->tag = "Door";
        hinge->node.SetPosition(at - Vector3(0.7f, 0, 0));
        auto* d = hinge->AddComponent<Doors>();
        SceneObject* leaf = engine.CreateDormant("Leaf", hinge);
        leaf->tag = "Door";
        leaf->node.SetLocalPosition({0.7f, 0, 0});
        leaf->node.SetLocalScale({1.4f, 2.2f, 0.08f});
        leaf->AddComponent<BoxCollider>();
        leaf->AddComponent<Rigidbody>()->SetIsKinematic(true);
        engine.Activate(hinge);
        return d;
    }
    template <class T>
    T* DeviceInView(const char* name, const char* tag, Doors* door) {
        Node* cam = &ray->node();
        SceneObject* o = engine.CreateDormant(name);
        o->tag = tag;
        o->node.SetPosition(cam->Position() + cam->Forward() * 1.0f);
        o->AddComponent<BoxCollider>()->size = {0.3f, 0.3f, 0.3f};
        T* t = o->AddComponent<T>();
        t->parentDoor = door;
        engine.Activate(o);
        return t;
    }
    void Look() {
        ray->Cast();
        ray->Cast();  // the buttons settle on the second cast
    }
    void Press() {
        Look();
        hud->_doorInteract->onClick.Raise();
    }
    size_t Said(const char* key) const {
        size_t n = 0;
        for (const std::string& l : EventTrace::Captured())
            if (l.find("\"event\":\"popup\",\"key\":\"" + std::string(key) + "\"") != std::string::npos) ++n;
        return n;
    }
    std::string Face() const { return hud->_doorInteract->gameObject()->GetComponent<Image>()->sprite; }
    bool DoorButtonUsable() const {
        return hud->_doorInteract->gameObject()->ActiveSelf() && hud->_doorInteract->interactable;
    }
};

TEST_F(DoorButtonTest, FacesSayLockedBoltedOrPlain) {
    Doors* d = DoorInView();
    struct Case {
        bool locked, bolted;
        const char* face;
    };
    for (const Case c : {Case{true, false, "Sprites/Key-256"}, Case{false, true, "Sprites/Lock-256"},
                         Case{true, true, "Sprites/Key-256"}, Case{false, false, "Sprites/action"}}) {
        d->locked = c.locked;
        d->boltLocked = c.bolted;
        Look();
        EXPECT_EQ(PlayerRaycaster::_findedItem.Get(), d->gameObject()) << "the leaf's parent is recorded";
        EXPECT_TRUE(DoorButtonUsable());
        EXPECT_EQ(Face(), c.face);
    }
}

TEST_F(DoorButtonTest, LockedDoorWithTheKeyOwnedButNotHeldIsRefusedOnce) {
    Doors* d = DoorInView();
    d->locked = true;
    d->key = engine.CreateObject("Key Silver");  // as if in the inventory
    engine.Step();
    Press();
    EXPECT_EQ(Said("USE_LOCKED"), 1u);
    EXPECT_TRUE(d->locked);
    EXPECT_FALSE(d->onProcess);
    // In the hand, one press unlocks it and swings it open.
    PlayerController::_objInHands = d->key.Get();
    Press();
    EXPECT_FALSE(d->locked);
    EXPECT_TRUE(d->onProcess);
    engine.StepUntil([d] { return d->opened; }, 120);
    EXPECT_TRUE(d->opened);
    EXPECT_EQ(PlayerController::_objInHands.Get(), d->key.Get());
    PlayerController::_objInHands = nullptr;
    // Unlocked and open (its leaf has swung out of the ray): the next press shuts it.
    PlayerRaycaster::_findedItem = d->gameObject();
    pc->DoorButton().PressDoorButton();
    EXPECT_TRUE(d->onProcess);
    engine.StepUntil([d] { return !d->onProcess; }, 120);
    EXPECT_FALSE(d->opened);
}

TEST_F(DoorButtonTest, BoltedDoorThroughEachOperation) {
    Doors* d = DoorInView();
    d->boltLocked = true;
    engine.Step();
    Look();
    PlayerController::_playerController->DoorButton().OpenLock();  // a bolted door is not a lock: nothing
    EXPECT_EQ(Said("USE_LOCKED"), 0u);
    EXPECT_FALSE(d->onProcess);
    PlayerController::_playerController->DoorButton().OpenDoor();
    EXPECT_EQ(Said("USE_LOCKED"), 1u);
    Press();  // both, as the button runs them: said once more
    EXPECT_EQ(Said("USE_LOCKED"), 2u);
    EXPECT_TRUE(d->boltLocked);
    EXPECT_FALSE(d->onProcess);
}

TEST_F(DoorButtonTest, ClosedBoltOpensAtOnePressAndGreysTheButton) {
    Doors* d = DoorInView();
    d->boltLocked = true;
    auto* bolt = DeviceInView<BoltController>("Bolt", "Bolt", d);
    bolt->openedPosition = bolt->node().LocalPosition() + Vector3(0.3f, 0, 0);
    engine.Step();
    Look();
    EXPECT_TRUE(DoorButtonUsable());
    EXPECT_EQ(Face(), "Sprites/Key-256");
    hud->_doorInteract->onClick.Raise();
    EXPECT_FALSE(bolt->BoltLocked());
    EXPECT_FALSE(d->boltLocked);
    EXPECT_FALSE(hud->_doorInteract->interactable);
}

TEST_F(DoorButtonTest, BoltedTwoWingedGateIsRefusedByTheLockButton) {
    Doors* d = DoorInView("GateLeft");
    d->boltLocked = true;
    d->gameObject()->AddComponent<SecondGateController>();
    engine.Step();
    Press();
    EXPECT_EQ(Said("USE_LOCKED"), 1u) << "refused once, not once by each operation";
}

TEST_F(DoorButtonTest, UnlockedCardReaderShowsNothingALockedOneTheKeyFace) {
    Doors* d = DoorInView("LabDoor");
    d->boltLocked = true;
    auto* reader = DeviceInView<AlienLock>("Reader", "AlienLock", d);
    reader->isLock = true;
    reader->key = engine.CreateObject("Card Green");
    engine.Step();
    Look();
    EXPECT_TRUE(DoorButtonUsable());
    EXPECT_EQ(Face(), "Sprites/Key-256");
    PlayerController::_objInHands = reader->key.Get();
    hud->_doorInteract->onClick.Raise();
    PlayerController::_objInHands = nullptr;
    EXPECT_FALSE(d->boltLocked);
    hud->DisableInteractableOnEnabledInteractButton();
    Look();
    EXPECT_FALSE(hud->_doorInteract->interactable) << "an open reader offers nothing";
}

// Each machine in view is recorded and offers the door button; one press works it.
TEST_F(DoorButtonTest, MachinesInViewOfferTheDoorButtonAndAPressWorksThem) {
    struct Case {
        const char* name;
        const char* tag;
        std::function<void(SceneObject&)> build;
        std::function<bool(SceneObject&)> worked;
    };
    const std::vector<Case> cases = {
        {"Lever", "Untagged", [](SceneObject& o) { o.AddComponent<Leverage>(); },
         [](SceneObject& o) { return o.GetComponent<Leverage>()->turnOn; }},
        {"Switch", "Untagged",
         [this](SceneObject& o) {
             o.AddComponent<PortalBtn>()->portalTrigger = engine.CreateObject("Portal");
         },
         [](SceneObject& o) { return o.GetComponent<PortalBtn>()->work; }},
        {"FieldPanel", "Untagged", [](SceneObject& o) { o.AddComponent<ElectricField>(); },
         [this](SceneObject&) { return Said("ELECTRO_FIELD") == 1; }},
        {"LabPanel", "LabPanel", [](SceneObject& o) { o.AddComponent<AlienKeyPanel>(); },
         [this](SceneObject&) { return Said("NEED_KEY") == 1; }},
        {"LiftButton", "Untagged",
         [this](SceneObject& o) {
             auto* platform = engine.CreateObject("Platform")->AddComponent<Rigidbody>();
             platform->SetIsKinematic(true);
             o.AddComponent<Elevetor>()->elevatorTransfrom = platform;
         },
         [](SceneObject& o) { return o.GetComponent<Elevetor>()->inProces; }},
        {"ValveGate", "Door", [](SceneObject& o) { o.AddComponent<DoorVertical>(); },
         [this](SceneObject&) { return Said("NEED_VALVE") == 1; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EventTrace::Capture();
        Node* cam = &ray->node();
        SceneObject* o = engine.CreateDormant(c.name);
        o->tag = c.tag;
        o->node.SetPosition(cam->Position() + cam->Forward() * 1.2f);
        o->AddComponent<BoxCollider>()->size = {0.4f, 0.4f, 0.4f};
        c.build(*o);
        engine.Activate(o);
        Look();
        EXPECT_EQ(PlayerRaycaster::_findedItem.Get(), o);
        EXPECT_TRUE(DoorButtonUsable());
        EXPECT_EQ(Face(), "Sprites/action");
        hud->_doorInteract->onClick.Raise();
        EXPECT_TRUE(c.worked(*o));
        engine.DestroyImmediate(o);
    }
}

TEST_F(DoorButtonTest, InstalledValveOffersTakeAndTheDoorButton) {
    Node* cam = &ray->node();
    SceneObject* gateObj = engine.CreateDormant("PipeGate");
    gateObj->tag = "Door";
    gateObj->node.SetPosition(cam->Position() + cam->Forward() * 1.2f);
    gateObj->AddComponent<BoxCollider>()->size = {0.4f, 0.4f, 0.4f};
    auto* gate = gateObj->AddComponent<DoorVertical>();
    gate->valveInstaled = true;
    engine.Activate(gateObj);
    Look();
    EXPECT_TRUE(DoorButtonUsable());
    EXPECT_TRUE(hud->_pushPullButton->interactable) << "the valve can be taken back";
    hud->_doorInteract->onClick.Raise();
    EXPECT_TRUE(gate->procces) << "a fitted valve turns and the gate rises";
}

TEST_F(DoorButtonTest, LevelExitDoorIsAnOrdinaryDoorThatTakesHimAway) {
    Doors* d = DoorInView("CellarDoor");
    auto* exit = d->gameObject()->AddComponent<DoorNextLevel>();
    exit->nextLevelName = "Level_2";
    d->nextLevel = exit;
    engine.Step();
    Press();
    EXPECT_EQ(SceneController::loadedLevelName, "Level_2");
    EXPECT_FALSE(d->onProcess) << "an exit does not swing";
    EXPECT_EQ(PlayerPrefs::GetInt("NextLevelDoorOpenedTimes"), 1) << "one press counts once";
    SceneController::preSceneName.clear();
}

}  // namespace
