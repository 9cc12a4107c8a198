// Stacks that share one object whatever their count, the bought list that counts what was
// paid for and is still held, purchases that write both files or neither, and a damaged
// file the level reads in part and tells the player about.
#include <filesystem>
#include <set>

#include "InventoryFixture.h"
#include "game/foundation/ConstNames.h"
#include "game/inventory/InventoryPurchase.h"
#include "game/inventory/ShopDelivery.h"
#include "game/shop/SuperShop.h"
#include "platform/core/Log.h"

using namespace qm;
using qm::test::InventoryFixture;

namespace {

namespace fs = std::filesystem;

struct StacksAndPurchasesTest : InventoryFixture {
    static std::string Hostile(const char* name) {
        return DataFolder::Read(std::string(QM_TEST_FIXTURES) + "/hostile/" + name).value();
    }
    static std::string FileText(bool bought) {
        return DataFolder::Read(
                   InventoryPurchase::GetSaveFilePath(bought ? InventoryPurchase::_boughtInventory
                                                             : InventoryPurchase::_allGameInventory))
            .value_or("<none>");
    }
    static int Saved(const std::string& kind, bool bought) {
        std::string error;
        auto data = InventoryPurchase::FromJson(FileText(bought), error);
        const qm::Slot* s = data ? data->Find(kind) : nullptr;
        return s ? s->CollectableNumber : 0;
    }
    // What a battery use does: the slot hands out the top of its stack.
    void UseOne(const std::string& kind) {
        UIInventorySlot* slot = inventory->SlotHolding(kind);
        ASSERT_NE(slot, nullptr) << kind;
        slot->DelFromInventory(false);
    }
    // The level again: a fresh inventory and strip rebuilt from the files.
    void Restart() {
        for (Node* child : hands.body->Children())
            if (child != hands.itemPlace && child != hands.gunPlace) engine.Destroy(&child->Owner());
        engine.Destroy(inventory->gameObject());
        engine.Destroy(grid);
        engine.Step();
        grid = nullptr;
        StartInventory();
    }
    size_t ItemObjects() { return engine.FindObjectsOfType<InventoryItem>(true).size(); }
    void Save() { ASSERT_TRUE(InventoryPurchase::SaveToJson(inventory->_gameSlotsData, false)); }
};

// The trap templates need the weapons, which this binary does not link: the file's three
// trap stacks are not built here (the shipped-level tests build them).
const char* const kKinds[] = {ConstNames::APPLE, ConstNames::BATTERY, ConstNames::STICKY_BULLET};

TEST_F(StacksAndPurchasesTest, AStackOf9999CostsWhatAStackOfOneDoes) {
    ASSERT_TRUE(
        DataFolder::WriteAtomic(InventoryPurchase::GetSaveFilePath(InventoryPurchase::_allGameInventory),
                                Hostile("inv_stacks_9999.json")));
    StartInventory();
    EXPECT_EQ(ShownSlots(), 4);
    EXPECT_EQ(ItemObjects(), 4u) << "one object per stack and the key";
    for (const char* kind : kKinds) {
        EXPECT_EQ(inventory->StackCount(kind), 9999) << kind;
        EXPECT_EQ(inventory->StackOf(kind)->size(), 1u) << kind;
        EXPECT_EQ(inventory->SlotHolding(kind)->CollectableText->text, "9999") << kind;
    }
    // Used one by one, each use makes at most the next object.
    for (int i = 0; i < 3; ++i) UseOne(ConstNames::BATTERY);
    EXPECT_EQ(inventory->StackCount(ConstNames::BATTERY), 9996);
    EXPECT_EQ(inventory->SlotHolding(ConstNames::BATTERY)->CollectableText->text, "9996");
    EXPECT_EQ(Saved(ConstNames::BATTERY, false), 9996);
    EXPECT_LE(ItemObjects(), 7u);

    // The shop ignores the 10-per-stack limit up to the readers' cap, and no further.
    EXPECT_TRUE(ShopDelivery::Deliver("InventoryItems/Battery", false));
    EXPECT_TRUE(ShopDelivery::Deliver("InventoryItems/Battery", false));
    EXPECT_TRUE(ShopDelivery::Deliver("InventoryItems/Battery", false));
    EXPECT_FALSE(ShopDelivery::Deliver("InventoryItems/Battery", false));
    EXPECT_EQ(inventory->StackCount(ConstNames::BATTERY), InventoryPurchase::kMaxCollectableNumber);
    EXPECT_EQ(Saved(ConstNames::BATTERY, false), InventoryPurchase::kMaxCollectableNumber);

    Restart();
    EXPECT_EQ(inventory->StackCount(ConstNames::BATTERY), InventoryPurchase::kMaxCollectableNumber);
    EXPECT_EQ(ItemObjects(), 4u);
}

TEST_F(StacksAndPurchasesTest, UniqueItemsSavedAsStacksAreOneItemEach) {
    ASSERT_TRUE(
        DataFolder::WriteAtomic(InventoryPurchase::GetSaveFilePath(InventoryPurchase::_allGameInventory),
                                Hostile("inv_unique_items_as_stacks.json")));
    Log::ClearRecent();
    StartInventory();
    EXPECT_EQ(ShownSlots(), 3);
    EXPECT_EQ(ItemObjects(), 3u);
    EXPECT_EQ(Slot(1)->_uiSlotItem->ItemName, "Card Red");
    EXPECT_TRUE(Log::RecentContains("the saved slot \"GoldKey\" is a stack; read as one item"));
    Save();
    EXPECT_EQ(Saved("GoldKey", false), 0) << "written back as one item";
}

// The other way round: a stackable kind saved as one item is a stack of one, and an empty
// stack is dropped, so the next of its kind gets a slot that shows it.
TEST_F(StacksAndPurchasesTest, StacksSavedAsOneItemOrAsNoneRebuildAsTheyCount) {
    ASSERT_TRUE(DataFolder::WriteAtomic(
        InventoryPurchase::GetSaveFilePath(InventoryPurchase::_allGameInventory),
        R"({"_slots":[{"_name":"Battery","_isFinded":true,"isCollectable":false,"CollectableNumber":0},)"
        R"({"_name":"Apple","_isFinded":true,"isCollectable":true,"CollectableNumber":0}]})"));
    StartInventory();
    EXPECT_EQ(inventory->StackCount("Battery"), 1);
    EXPECT_EQ(inventory->_gameSlotsData.Find("Apple"), nullptr);
    TakeNew("Battery", true, "Battery");
    TakeNew("Apple", true, "Apple");
    EXPECT_EQ(inventory->SlotHolding("Battery")->CollectableText->text, "2");
    ASSERT_NE(inventory->SlotHolding("Apple"), nullptr);
    EXPECT_TRUE(inventory->SlotHolding("Apple")->Shown());
    EXPECT_EQ(Saved("Battery", false), 2);
}

// Four found, one bought: the slot hands out the bought one first, and using it empties
// the bought list; after a restart the bought list, not the slot's flag, says how many of
// the stack were paid for.
TEST_F(StacksAndPurchasesTest, TheBoughtListCountsWhatWasPaidForAndNotYetUsed) {
    StartInventory();
    for (int i = 0; i < 4; ++i) TakeNew("Battery", true, "Battery");
    ASSERT_TRUE(ShopDelivery::Deliver("InventoryItems/Battery", false));
    EXPECT_EQ(Saved("Battery", true), 1);
    UseOne("Battery");
    EXPECT_EQ(Saved("Battery", true), 0);
    EXPECT_EQ(Saved("Battery", false), 4);
    for (int i = 0; i < 4; ++i) UseOne("Battery");
    EXPECT_EQ(Saved("Battery", true), 0);
    EXPECT_EQ(Saved("Battery", false), 0);
}

TEST_F(StacksAndPurchasesTest, AUsedBoughtItemNeverComesBackAfterARestart) {
    StartInventory();
    TakeNew("Battery", true, "Battery");
    ASSERT_TRUE(ShopDelivery::Deliver("InventoryItems/Battery", false));
    Restart();
    EXPECT_EQ(inventory->StackCount("Battery"), 2);
    UseOne("Battery");
    EXPECT_EQ(Saved("Battery", true), 0) << "the bought one is on top again";
    UseOne("Battery");
    InventoryPurchase::PrepareNewGame();
    EXPECT_EQ(Saved("Battery", false), 0) << "a new game brings back no used battery";

    // Dropped, a bought item leaves the bought list; picked up again it is a found one.
    ASSERT_TRUE(ShopDelivery::Deliver("InventoryItems/Battery", false));
    Restart();
    inventory->SlotHolding("Battery")->_pressed = true;
    inventory->SlotHolding("Battery")->SwipeOut(100);
    EXPECT_EQ(Saved("Battery", true), 0);
    InventoryItem* dropped = nullptr;
    for (InventoryItem* i : engine.FindObjectsOfType<InventoryItem>())
        if (i->ItemName == "Battery") dropped = i;
    ASSERT_NE(dropped, nullptr);
    EXPECT_FALSE(dropped->IsBought());
}

// A writer that fails the writes it is told to, by their number, and writes the rest.
struct FailingWriter : InventoryWriter {
    std::set<int> failing;
    int writes = 0;
    bool Save(const SlotsData& data, bool isBought) override {
        if (failing.count(++writes)) return false;
        return InventoryPurchase::SaveToJson(data, isBought);
    }
};

// A delivery writes the game file, then the bought file, and puts the game file back when
// the second fails: both or neither.
TEST_F(StacksAndPurchasesTest, APurchaseWritesBothFilesOrNeither) {
    struct Case {
        const char* what;
        std::set<int> failing;
        bool delivered;
    };
    const Case cases[] = {
        {"both written", {}, true},
        {"the game file fails", {1}, false},
        {"the bought file fails", {2}, false},
        {"the bought file fails, and so does putting the game file back: the sale stands", {2, 3}, true},
    };
    StartInventory();
    TakeNew("Battery", true, "Battery");
    TakeNew("Battery", true, "Battery");
    for (bool inMenu : {false, true}) {
        for (const char* item : {"InventoryItems/Battery", "InventoryItems/Nippers"}) {
            for (const Case& c : cases) {
                SCOPED_TRACE(std::string(c.what) + ", " + item + (inMenu ? ", in the menu" : ", in a level"));
                const std::string game = FileText(false), bought = FileText(true);
                const SlotsData live = inventory->_gameSlotsData;
                const int batteries = inventory->StackCount("Battery");
                const int shown = ShownSlots();
                const std::string counter = inventory->SlotHolding("Battery")->CollectableText->text;
                FailingWriter files;
                files.failing = c.failing;

                EXPECT_EQ(ShopDelivery::Deliver(item, inMenu, files), c.delivered);
                engine.Step();  // a refused item's object goes
                if (!c.delivered) {
                    EXPECT_EQ(FileText(false), game);
                    EXPECT_EQ(FileText(true), bought);
                }
                if (!c.delivered || inMenu) {
                    EXPECT_EQ(inventory->_gameSlotsData, live);
                    EXPECT_EQ(inventory->StackCount("Battery"), batteries);
                    EXPECT_EQ(ShownSlots(), shown);
                    EXPECT_EQ(inventory->SlotHolding("Battery")->CollectableText->text, counter);
                } else {
                    std::string error;
                    EXPECT_EQ(InventoryPurchase::FromJson(FileText(false), error), inventory->_gameSlotsData);
                }
                for (auto& s : inventory->_uiSlots) {
                    if (s->Shown()) {
                        EXPECT_TRUE(s->_uiSlotItem) << "no slot points at a destroyed object";
                    }
                }
            }
        }
        // The menu's deliveries go to the files only: the next level reads them.
        ASSERT_TRUE(InventoryPurchase::SaveToJson(inventory->_gameSlotsData, false));
    }
}

// The same through the shop, with a bought file the disk refuses (a folder in its place):
// the sale is refused and the apples stay.
TEST_F(StacksAndPurchasesTest, TheShopKeepsTheApplesWhenTheBoughtFileCannotBeWritten) {
    StartInventory();
    TakeNew("Battery", true, "Battery");
    const std::string boughtPath = InventoryPurchase::GetSaveFilePath(InventoryPurchase::_boughtInventory);
    fs::remove(boughtPath);
    fs::create_directory(boughtPath);
    const std::string game = FileText(false);
    SceneObject* o = engine.CreateDormant("Shop");
    auto* shop = o->AddComponent<SuperShop>();
    engine.Activate(o);
    SuperShop::GoldenApples(100);

    EXPECT_FALSE(shop->BuyItemForGoldenApples("InventoryItems/Battery", 40, -1));
    engine.Step();
    EXPECT_EQ(SuperShop::GoldenApples(), 100);
    EXPECT_EQ(FileText(false), game);
    EXPECT_EQ(inventory->StackCount("Battery"), 1);
    EXPECT_EQ(inventory->SlotHolding("Battery")->CollectableText->text, "1");
}

TEST_F(StacksAndPurchasesTest, ADamagedFileIsReadInPartAndThePlayerTold) {
    ASSERT_TRUE(
        DataFolder::WriteAtomic(InventoryPurchase::GetSaveFilePath(InventoryPurchase::_allGameInventory),
                                Hostile("inv_count_as_real.json")));
    InventoryPurchase::TakeDamageNotice();
    StartInventory();
    EXPECT_EQ(ShownSlots(), 3);
    EXPECT_EQ(inventory->SlotHolding("Battery")->CollectableText->text, "2");
    size_t told = 0;
    for (const std::string& line : EventTrace::Captured())
        told += line.find("\"event\":\"popup\"") != std::string::npos &&
                line.find("\"key\":\"INVENTORY_SET_ASIDE\"") != std::string::npos;
    EXPECT_EQ(told, 1u);
    EXPECT_TRUE(fs::exists(dir.File("saveAllInventoryItemsData.json.damaged-1")));
    Restart();
    EXPECT_EQ(ShownSlots(), 3);
    EXPECT_EQ(test::CountTraced("popup"), 1u) << "told once";
}

}  // namespace
