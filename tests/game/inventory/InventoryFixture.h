#pragma once
// A headless engine with the level's HUD, a strip of ten inventory slots (made out of name
// order), an inventory, and hands the test holds in place of the player.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/inventory/GridCounter.h"
#include "game/inventory/Inventory.h"
#include "game/inventory/InventoryHands.h"
#include "game/inventory/InventoryItem.h"
#include "game/inventory/UIInventorySlot.h"
#include "platform/core/Engine.h"
#include "platform/core/EngineSystems.h"
#include "platform/core/EventTrace.h"
#include "platform/core/LevelContext.h"
#include "platform/core/Node.h"
#include "platform/io/SceneFile.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "support/GameScene.h"
#include "support/TempDir.h"
#include "support/TraceCount.h"

namespace qm::test {

struct FakeHands : InventoryHands {
    SceneObject* held = nullptr;
    Node* body = nullptr;
    Node* itemPlace = nullptr;
    Node* gunPlace = nullptr;
    float pitch = 60;
    std::vector<bool> throws;  // ThrowMapObj calls, by power
    SceneObject* ObjInHands() const override { return held; }
    void SetObjInHands(SceneObject* o) override { held = o; }
    Node* Body() const override { return body; }
    Node* ItemPlace() const override { return itemPlace; }
    Node* GunPlace() const override { return gunPlace; }
    void SetPitchLimit(float d) override { pitch = d; }
    void ThrowMapObj(bool max) override {
        throws.push_back(max);
        if (held) held->node.SetParent(nullptr, true);
        held = nullptr;
    }
    void ExpandBodyCapsule(bool) override {}
    void CloseBinoculars() override {}
};

struct InventoryFixture : ::testing::Test {
    TempDir dir;
    FakeHands hands;  // outlives the engine whose context holds it
    Engine engine;
    SceneObject* grid = nullptr;
    Inventory* inventory = nullptr;

    void SetUp() override {
        ASSERT_TRUE(PlayerPrefs::Open(dir.File("prefs.sqlite")));
        DataFolder::SetPath(dir.Path());
        InstallEngineSystems(engine);
        test::AddLocalization(engine);
        ASSERT_NE(InstantiateResource("HUD/LevelHUD"), nullptr);
        // The tests make their own strip, in a shuffled order of names.
        if (SceneObject* strip = engine.Find("InventoryGrid", true)) engine.Destroy(strip);
        engine.Step();
        SceneObject* body = engine.CreateObject("Player");
        body->node.SetPosition({0, 1, 0});
        hands.body = &body->node;
        hands.itemPlace = &engine.CreateObject("ItemPlace", body)->node;
        hands.gunPlace = &engine.CreateObject("GunPlace", body)->node;
        engine.Context().Provide<InventoryHands>(hands);
        EventTrace::Capture();
    }
    void TearDown() override {
        EventTrace::Close();
        PlayerPrefs::Close();
    }

    // Ten slots under a grid, created in a shuffled order of their names.
    void MakeSlots(int count = 10) {
        grid = engine.CreateDormant("InventoryGrid");
        grid->AddComponent<RectTransform>();
        grid->AddComponent<GridCounter>();
        const int order[] = {10, 3, 1, 7, 2, 9, 5, 4, 8, 6};
        for (int n : order) {
            if (n > count) continue;
            SceneObject* s = engine.CreateDormant("Slot" + std::to_string(n), grid);
            s->AddComponent<RectTransform>()->sizeDelta = {96, 96};
            s->AddComponent<Image>();
            s->AddComponent<UIInventorySlot>();
            engine.CreateDormant("Count", s)->AddComponent<Text>();
        }
        engine.Activate(grid);
    }
    void StartInventory() {
        if (!grid) MakeSlots();
        SceneObject* o = engine.CreateDormant("Inventory");
        inventory = o->AddComponent<Inventory>();
        engine.Activate(o);
        engine.Step();
    }

    // An item lying in the world, as the take button hands it over.
    InventoryItem* Item(const std::string& name, bool collectable, const char* tag = "InvObj") {
        SceneObject* o = engine.CreateDormant(name);
        o->tag = tag;
        o->AddComponent<BoxCollider>()->size = {0.2f, 0.2f, 0.2f};
        o->AddComponent<Rigidbody>();
        auto* item = o->AddComponent<InventoryItem>();
        item->isCollectable = collectable;
        engine.Activate(o);
        return item;
    }
    // What the take button does with an item once the inventory took it.
    bool Take(InventoryItem* item, bool bought = false) {
        if (!inventory->AddToInventory(*item, bought)) return false;
        item->node().SetParent(hands.body, false);
        item->gameObject()->SetActive(false);
        return true;
    }
    InventoryItem* TakeNew(const std::string& name, bool collectable, const char* tag = "InvObj") {
        InventoryItem* item = Item(name, collectable, tag);
        EXPECT_TRUE(Take(item));
        return item;
    }

    UIInventorySlot* Slot(int i) const { return inventory->_uiSlots.at(static_cast<size_t>(i)).Get(); }
    int ShownSlots() const {
        int n = 0;
        for (auto& s : inventory->_uiSlots) n += s && s->Shown();
        return n;
    }
};

}  // namespace qm::test
