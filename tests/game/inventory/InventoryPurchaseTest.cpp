// The two inventory files: their text form and reader, the legacy binary files, the
// conversion at the menu's start, a new game, and writes that survive a kill.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <random>
#include <thread>

#include "game/inventory/InventoryItem.h"
#include "game/inventory/InventoryPurchase.h"
#include "platform/core/Engine.h"
#include "platform/core/EventTrace.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/io/JsonValue.h"
#include "platform/io/Nrbf.h"
#include "platform/storage/DataFolder.h"
#include "support/TempDir.h"

namespace qm {
namespace {

namespace fs = std::filesystem;

// Builds the slot the game is expected to hold for an item already picked up. _isFinded is set by
// hand after the constructor; available keeps its default, which the text form shows as false.
Slot Found(std::string name, int32_t count, bool bought, bool collectable) {
    Slot s(std::move(name), count, bought, collectable);
    s._isFinded = true;
    return s;
}

// Three apples and a key.
SlotsData ApplesAndKey() {
    // The pair covers both kinds of item: a collectable one with a count of 3, and one that is not
    // collectable and keeps a count of 0. JSON and legacy tests compare against the same list, so
    // a change here shifts the expected text below too.
    return {{Found("Apple", 3, false, true), Found("GoldKey", 0, false, false)}};
}

// Every test gets its own temporary directory as the data folder, with the event trace and the log
// as further evidence. The helpers read files and events directly, so that checking a result does
// not go through the code that repairs, creates or moves files.
class InventoryPurchaseTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The data folder is process-wide state, so it has to point at this test's directory
        // before a path is asked for or a file touched.
        DataFolder::SetPath(dir.Path());
        EventTrace::Capture();
        // Tests look for messages with RecentContains; without clearing, a line logged by an
        // earlier test could satisfy them.
        Log::ClearRecent();
    }
    void TearDown() override { EventTrace::Close(); }

    static std::string Path(const char* name) { return InventoryPurchase::GetSaveFilePath(name); }
    // A missing file reads as text that is not JSON, so Parsed fails on it and it cannot pass for
    // an empty list.
    static std::string Text(const char* name) { return DataFolder::Read(Path(name)).value_or("<none>"); }
    // Uses the strict reader on the file's text. LoadFromJson would not do here: it creates a
    // missing file and replaces a damaged one, which would change what is being checked.
    static SlotsData Parsed(const char* name) {
        std::string error;
        auto data = InventoryPurchase::FromJson(Text(name), error);
        EXPECT_TRUE(data) << name << ": " << error;
        // On a refusal the failure is already recorded above; the empty list just lets the test
        // run on.
        return data.value_or(SlotsData{});
    }
    // The captured events of this name, as objects.
    static std::vector<JsonValue> Events(const std::string& name) {
        // Each captured line is parsed as one JSON object and kept if its "event" member equals
        // the name. Order of capture is preserved, so callers can index the result, as in
        // saved[1]. Lines that do not parse or carry no event are passed over.
        std::vector<JsonValue> out;
        for (const std::string& line : EventTrace::Captured()) {
            std::string error;
            auto v = JsonValue::Parse(line, error);
            if (v && v->Find("event") && *v->Find("event")->AsString() == name) out.push_back(*v);
        }
        return out;
    }
    // Returns bare file names, not paths, in whatever order the directory gives them. Callers
    // therefore expect a single entry or check the size first.
    static std::vector<std::string> Damaged() {
        std::vector<std::string> out;
        for (const auto& e : fs::directory_iterator(DataFolder::Path()))
            if (e.path().filename().string().find(".damaged-") != std::string::npos)
                out.push_back(e.path().filename().string());
        return out;
    }

    test::TempDir dir;
};

// --- the text form ---

TEST_F(InventoryPurchaseTest, WritesKeysInMemberOrderIndented) {
    // Compared as whole text, so the order of the keys, the four-space indent and the closing
    // newline are all part of the format. A new member of Slot changes this string.
    EXPECT_EQ(InventoryPurchase::ToJson(ApplesAndKey()), R"({
    "_slots": [
        {
            "_name": "Apple",
            "_isFinded": true,
            "isCollectable": true,
            "CollectableNumber": 3,
            "available": false,
            "isBought": false
        },
        {
            "_name": "GoldKey",
            "_isFinded": true,
            "isCollectable": false,
            "CollectableNumber": 0,
            "available": false,
            "isBought": false
        }
    ]
}
)");
    // An empty list stays on one line as []. The first read of a missing file writes exactly this
    // text.
    EXPECT_EQ(InventoryPurchase::ToJson({}), "{\n    \"_slots\": []\n}\n");
}

// Runs FromJson alone, without files. It is all or nothing: one wrong value refuses the whole
// text, whereas LoadFromJson, tested further down, keeps the slots that can be read.
TEST_F(InventoryPurchaseTest, ReaderTable) {
    const Slot apple3 = Found("Apple", 3, false, true);
    // A default-constructed slot is the expected result for {}, so the reader's defaults are tied
    // to the type's own and cannot drift apart.
    Slot bare;  // every key missing
    Slot named;
    named._name = "Nippers";
    struct Case {
        const char* what;
        std::string text;
        // An empty optional and an empty list mean different things: the first is a refusal, the
        // second an accepted text without slots, as for "{}".
        std::optional<SlotsData> expect;  // none: refused
        const char* says = "";
    };
    // Accepted forms come first, then refusals with a part of their message. 4294967296 is 2 to
    // the power 32, so cutting it to 32 bits would quietly give 0; it has to be refused. The
    // 200000 open brackets must end at a depth limit, because recursion that deep could exhaust
    // the stack.
    const Case cases[] = {
        {"compact",
         R"({"_slots":[{"_name":"Apple","_isFinded":true,"isCollectable":true,"CollectableNumber":3}]})",
         SlotsData{{apple3}}},
        {"any whitespace",
         "\t{ \"_slots\" :\r\n[ {\"CollectableNumber\"\n:3 , \"_name\":\"Apple\",\"isCollectable\":true,"
         "\"_isFinded\":true,\"available\":false} ]\n}\n",
         SlotsData{{apple3}}},
        {"keys in any order",
         R"({"_slots":[{"isBought":false,"CollectableNumber":3,"isCollectable":true,)"
         R"("_isFinded":true,"_name":"Apple"}]})",
         SlotsData{{apple3}}},
        {"missing keys are defaults", R"({"_slots":[{}, {"_name":"Nippers"}]})", SlotsData{{bare, named}}},
        {"no slots is an empty list", "{}", SlotsData{}},
        {"unknown keys are skipped", R"({"v":2,"_slots":[{"_name":"Nippers","extra":[1]}]})",
         SlotsData{{named}}},
        {"name not a string", R"({"_slots":[{"_name":7}]})", std::nullopt, "slot 0: \"_name\" is integer"},
        {"flag not a boolean", R"({"_slots":[{},{"isBought":1}]})", std::nullopt,
         "slot 1: \"isBought\" is integer"},
        {"flag null", R"({"_slots":[{"_isFinded":null}]})", std::nullopt, "\"_isFinded\" is null"},
        {"count as text", R"({"_slots":[{"CollectableNumber":"3"}]})", std::nullopt,
         "\"CollectableNumber\" is string"},
        {"count with a fraction", R"({"_slots":[{"CollectableNumber":2.5}]})", std::nullopt,
         "\"CollectableNumber\" is number"},
        {"count past 32 bits", R"({"_slots":[{"CollectableNumber":4294967296}]})", std::nullopt,
         "out of range"},
        {"slots not an array", R"({"_slots":{"_name":"Apple"}})", std::nullopt, "\"_slots\" is object"},
        {"slot not an object", R"({"_slots":["Apple"]})", std::nullopt, "slot 0 is string, not an object"},
        {"an array", R"([{"_name":"Apple"}])", std::nullopt, "holds array, not a slot list"},
        {"a number", "42", std::nullopt, "holds integer"},
        {"a string", "\"_slots\"", std::nullopt, "holds string"},
        {"not JSON", "{\"_slots\": [", std::nullopt, "not JSON"},
        {"nested without end", std::string(200000, '['), std::nullopt, "nested deeper"},
    };
    for (const Case& c : cases) {
        std::string error;
        auto got = InventoryPurchase::FromJson(c.text, error);
        // Compares two optionals: both empty counts as equal, both filled compares the slots, and
        // a mix fails. One line thus covers accepted and refused texts.
        EXPECT_EQ(got, c.expect) << c.what;
        if (!c.expect) {
            EXPECT_NE(error.find(c.says), std::string::npos) << c.what << ": " << error;
        }
    }
}

// 2147483647 is the largest 32-bit count, so unlike 4294967296 in the table above it is accepted
// by type and then cut to kMaxCollectableNumber. A negative count is raised to 0. Neither costs
// the slot or the file.
TEST_F(InventoryPurchaseTest, AHostileCountIsCutToWhatTheLevelCanBuild) {
    std::string error;
    auto got = InventoryPurchase::FromJson(
        R"({"_slots":[{"_name":"Apple","CollectableNumber":2147483647},{"_name":"Battery","CollectableNumber":-4}]})",
        error);
    // The lines below dereference got, so a refusal has to end the test here.
    ASSERT_TRUE(got) << error;
    EXPECT_EQ(got->_slots[0].CollectableNumber, InventoryPurchase::kMaxCollectableNumber);
    EXPECT_EQ(got->_slots[1].CollectableNumber, 0);
    EXPECT_TRUE(Log::RecentContains("counts 2147483647"));
}

// --- the two files ---

TEST_F(InventoryPurchaseTest, TheFirstReadCreatesAnEmptyFile) {
    // The flag picks the file: false is _allGameInventory, true is _boughtInventory. The created
    // file is checked as text below, since reading it through LoadFromJson again could not tell it
    // from a missing one.
    EXPECT_EQ(InventoryPurchase::LoadFromJson(false), SlotsData{});
    const std::string path = Path(InventoryPurchase::_allGameInventory);
    EXPECT_TRUE(
        Log::RecentContains("Unable to find saveFile in path: " + path + " New file has been created!"));
    EXPECT_EQ(Text(InventoryPurchase::_allGameInventory), "{\n    \"_slots\": []\n}\n");
    // Reading one inventory must not bring the other into being; a new game treats a missing
    // bought file differently from one that is there.
    EXPECT_FALSE(DataFolder::Exists(Path(InventoryPurchase::_boughtInventory)));
}

// Adds Apple, GoldKey, Apple to one list. The second apple finds the slot of the same name and
// raises its count, so two slots are saved: Apple with 2 and GoldKey with 0.
TEST_F(InventoryPurchaseTest, ASecondAppleRewritesTheFileWithTwo) {
    Engine engine;
    auto* apple = engine.CreateObject("Apple")->AddComponent<InventoryItem>();
    apple->ItemName = "Apple";
    apple->isCollectable = true;
    auto* key = engine.CreateObject("GoldKey")->AddComponent<InventoryItem>();
    key->ItemName = "GoldKey";

    SlotsData data = InventoryPurchase::LoadFromJson(false);
    InventoryPurchase::AddToInventory(data, *apple, "Apple");
    InventoryPurchase::AddToInventory(data, *key, "GoldKey");
    InventoryPurchase::AddToInventory(data, *apple, "Apple");
    ASSERT_TRUE(InventoryPurchase::SaveToJson(data, false));
    EXPECT_EQ(Parsed(InventoryPurchase::_allGameInventory),
              (SlotsData{{Found("Apple", 2, false, true), Found("GoldKey", 0, false, false)}}));
    // Checked against another name, a stackable item takes a slot of its own without a count.
    InventoryPurchase::AddToInventory(data, *apple, "Battery");
    // The extra slot is appended behind the two saved ones. The list is not saved again after
    // this, which is why two save events are expected below and the last one reports 2 slots.
    EXPECT_EQ(data._slots.back(), Found("Apple", 0, false, true));

    const std::vector<JsonValue> saved = Events("inventory_saved");
    ASSERT_EQ(saved.size(), 2u);  // the created empty file, then this save
    // The event carries the name as the file constants spell it, with the leading slash, not the
    // full path in the temporary directory.
    EXPECT_EQ(*saved[1].Find("file")->AsString(), "/saveAllInventoryItemsData.json");
    EXPECT_EQ(saved[1].Find("slots")->AsInteger(), 2);
}

// Each round puts damaged bytes in place of the bought inventory, loads, saves a fresh list and
// loads again. The damaged bytes must outlive the save, since they are the one copy of what the
// player had.
TEST_F(InventoryPurchaseTest, ADamagedFileIsSetAsideAndNeverOverwritten) {
    for (const char* fixture :
         {"truncated.json", "bad_utf8.json", "top_level_list.json", "binary_junk.json"}) {
        SCOPED_TRACE(fixture);
        const std::string src = std::string(QM_TEST_FIXTURES) + "/saves/" + fixture;
        const std::string bytes = DataFolder::Read(src).value();
        const std::string path = Path(InventoryPurchase::_boughtInventory);
        ASSERT_TRUE(DataFolder::WriteAtomic(path, bytes));
        Log::ClearRecent();

        EXPECT_EQ(InventoryPurchase::LoadFromJson(true), SlotsData{});
        EXPECT_TRUE(Log::RecentContains("damaged file '" + path + "'"));
        // The next line takes the first entry, so exactly one set-aside file must exist.
        ASSERT_EQ(Damaged().size(), 1u);
        const std::string aside = DataFolder::FilePath(Damaged()[0]);
        ASSERT_TRUE(InventoryPurchase::SaveToJson(ApplesAndKey(), true));
        EXPECT_EQ(DataFolder::Read(aside), bytes);  // kept as it was, beside the fresh file
        EXPECT_EQ(InventoryPurchase::LoadFromJson(true), ApplesAndKey());
        // Removed so that the next fixture again finds a single set-aside file. The good JSON file
        // may stay, as the next round writes over it.
        fs::remove(aside);
    }
    // The trace is not restarted inside the loop, so the events add up to one for each of the four
    // fixtures.
    EXPECT_EQ(Events("inventory_damaged").size(), 4u);
}

// --- the legacy files ---

enum class Shape { Array, List };

// A legacy slot list as the old serializer wrote it: Slot[] or List<Slot> with spare
// capacity (trailing nulls).
std::vector<uint8_t> Legacy(const SlotsData& data, Shape shape) {
    using BT = Nrbf::BinaryType;
    using P = Nrbf::Primitive;
    // Class references carry library id 2, which has to match the key in doc.libraries below. The
    // same text also goes into the generic list's name, where it qualifies the element type.
    const char* kLib = "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
    auto prim = [](P p) {
        Nrbf::MemberType t;
        t.type = BT::Primitive;
        t.primitive = p;
        return t;
    };
    auto cls = [](const char* name) {
        Nrbf::MemberType t;
        t.type = BT::Class;
        t.className = name;
        t.libraryId = 2;
        return t;
    };
    // Puts the flag in the value's integer field and marks the primitive as Boolean, in line with
    // the member types declared through prim.
    auto boolean = [](bool b) {
        Nrbf::Value v;
        v.kind = Nrbf::Value::Kind::Primitive;
        v.primitive = P::Boolean;
        v.integer = b;
        return v;
    };
    // The graph by object id: root 1 points to 3. For Array, 3 is the slot array itself; for List,
    // 3 is the list object and its _items points to the array at 4. Slots and their names are
    // numbered from 10, clear of these.
    Nrbf::Document doc;
    doc.libraries[2] = kLib;
    Nrbf::Object root;
    root.id = 1;
    root.className = "SlotsData";
    root.libraryId = 2;
    root.memberNames = {"_slots"};
    const std::string listName = std::string("System.Collections.Generic.List`1[[Slot, ") + kLib + "]]";
    Nrbf::MemberType listType;
    listType.type = BT::SystemClass;
    listType.className = listName;
    // The declared type of _slots must agree with the object that id 3 turns out to be, so it
    // follows the shape as well.
    root.memberTypes = {shape == Shape::List ? listType : cls("Slot[]")};
    root.values = {Nrbf::Value::Ref(3)};
    doc.objects.push_back(root);

    Nrbf::Object items;
    items.kind = Nrbf::Object::Kind::Array;
    // The array gives up id 3 to the list object in the List shape; root's reference stays the
    // same in both.
    items.id = shape == Shape::List ? 4 : 3;
    items.elementType = cls("Slot");
    // For ApplesAndKey the numbering runs: name "Apple" 10, its slot 11, name "GoldKey" 12, its
    // slot 13.
    int32_t id = 10;
    std::vector<Nrbf::Object> slots;
    for (const Slot& s : data._slots) {
        Nrbf::Object name;
        name.kind = Nrbf::Object::Kind::String;
        name.id = id++;
        name.text = s._name;
        Nrbf::Object o;
        o.id = id++;
        o.className = "Slot";
        o.libraryId = 2;
        // memberNames, memberTypes and values are parallel lists of six. An entry added to or
        // moved in one of them has to be changed in the other two at the same position.
        o.memberNames = {"_name", "_isFinded", "isCollectable", "CollectableNumber", "available", "isBought"};
        Nrbf::MemberType text;
        text.type = BT::String;
        o.memberTypes = {text,           prim(P::Boolean), prim(P::Boolean),
                         prim(P::Int32), prim(P::Boolean), prim(P::Boolean)};
        o.values = {Nrbf::Value::Ref(name.id), boolean(s._isFinded),
                    boolean(s.isCollectable),  Nrbf::Value::Int32(s.CollectableNumber),
                    boolean(s.available),      boolean(s.isBought)};
        items.values.push_back(Nrbf::Value::Ref(o.id));
        // The slot goes in ahead of the name it refers to, so the document's list holds a
        // reference before its target.
        slots.push_back(o);
        slots.push_back(name);
    }
    if (shape == Shape::List) {
        // With two slots this leaves six empty places behind them. The fixed size of 8 would cut a
        // longer list, so the List shape takes at most eight slots here; the damaged-file test
        // also counts on exactly 8.
        items.values.resize(8);  // spare capacity past _size
        Nrbf::Object list;
        list.id = 3;
        list.className = listName;
        list.memberNames = {"_items", "_size", "_version"};
        list.memberTypes = {cls("Slot[]"), prim(P::Int32), prim(P::Int32)};
        // _size tells how many of the 8 entries count, 2 for ApplesAndKey. The 5 for _version is
        // also used as a landmark by the test that patches _size in the written bytes.
        list.values = {Nrbf::Value::Ref(4), Nrbf::Value::Int32(int32_t(data._slots.size())),
                       Nrbf::Value::Int32(5)};
        doc.objects.push_back(list);
    }
    doc.objects.push_back(items);
    for (Nrbf::Object& o : slots) doc.objects.push_back(std::move(o));
    return Nrbf::Write(doc);
}

// An ASSERT in a helper leaves the helper and not the calling test, so after a failed write the
// test is marked failed but goes on.
void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    ASSERT_TRUE(DataFolder::WriteAtomic(
        path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size())));
}

// Both shapes must give the same slots, so the reader has to stop at _size and not hand out the
// spare places. The empty list checks the extreme: in the List shape, eight empty places and a
// _size of 0.
TEST_F(InventoryPurchaseTest, ReadsTheLegacyListInBothShapes) {
    for (Shape shape : {Shape::Array, Shape::List}) {
        const std::string path = dir.File("legacy.dat");
        WriteBytes(path, Legacy(ApplesAndKey(), shape));
        EXPECT_EQ(InventoryPurchase::LoadPreviousInventory(path), ApplesAndKey()) << int(shape);
        WriteBytes(path, Legacy({}, shape));
        EXPECT_EQ(InventoryPurchase::LoadPreviousInventory(path), SlotsData{}) << int(shape);
    }
}

TEST_F(InventoryPurchaseTest, RefusesDamagedAndHostileLegacyFiles) {
    const std::string path = dir.File("legacy.dat");
    // The List shape is used because two cases need it: one changes the generic list's name,
    // another its _size.
    std::vector<uint8_t> good = Legacy(ApplesAndKey(), Shape::List);
    // The same record with one thing broken, found by its bytes in the written file.
    auto patched = [&](const std::string& from, const std::string& to) {
        // Works on the bytes as a string and replaces every occurrence. The replacement must have
        // the same length, since the strings in the stream carry their length in front, and must
        // not contain the searched text, or the loop would not end.
        std::string s(good.begin(), good.end());
        EXPECT_NE(s.find(from), std::string::npos) << from;
        for (size_t at; (at = s.find(from)) != std::string::npos;) s.replace(at, from.size(), to);
        return std::vector<uint8_t>(s.begin(), s.end());
    };
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        const char* says;
    };
    // In the element case, 04 is the length of "Slot" and 06 the first byte of its member count,
    // so just the class record matches and not "SlotsData". The replacement literal is split after
    // 04 because D is a hex digit and would be drawn into the escape.
    std::vector<Case> cases = {
        {"cut short", std::vector<uint8_t>(good.begin(), good.begin() + long(good.size() / 2)), "truncated"},
        {"another record", patched("SlotsData", "LevelData"), "a LevelData, not a SlotsData"},
        {"a list of something else", patched("List`1[[Slot,", "List`1[[Door,"), "not a list of Slot"},
        {"an element of another class",
         patched("\x04Slot\x06",
                 "\x04"
                 "Door\x06"),
         "slot 0 is not a Slot"},
        {"not a stream", {'{', '}'}, "not a serialization stream"},
    };
    // _size past the items the list holds: _size sits just before _version (5).
    {
        std::string s(good.begin(), good.end());
        // _size 2 and _version 5 stand side by side as little-endian 32-bit integers. The length 8
        // is passed because the text holds zero bytes and would otherwise end after the first
        // byte.
        const std::string tail("\x02\x00\x00\x00\x05\x00\x00\x00", 8);
        const size_t at = s.find(tail);
        ASSERT_NE(at, std::string::npos);
        // Changes the low byte of _size from 2 to 9, one more than the 8 entries of the array, so
        // a reader trusting _size would run past the end.
        s[at] = 9;
        cases.push_back(
            {"_size past the items", std::vector<uint8_t>(s.begin(), s.end()), "claims 9 items and holds 8"});
    }
    for (const char* hostile : {"nrbf_nulls_1.bytes", "nrbf_nulls_2.bytes", "nrbf_nulls_8.bytes",
                                "nrbf_find_256k.bytes", "lv_nocars.bytes"}) {
        auto bytes = DataFolder::Read(std::string(QM_TEST_FIXTURES) + "/hostile/" + hostile).value();
        // No wording is expected for these; they are checked for being refused and for a log line
        // that names the file.
        cases.push_back({hostile, std::vector<uint8_t>(bytes.begin(), bytes.end()), ""});
    }
    for (const Case& c : cases) {
        WriteBytes(path, c.bytes);
        // Cleared for each case, so the message found below belongs to this file and not to the
        // one before.
        Log::ClearRecent();
        EXPECT_EQ(InventoryPurchase::LoadPreviousInventory(path), std::nullopt) << c.what;
        EXPECT_TRUE(Log::RecentContains("legacy inventory '" + path + "' ")) << c.what;
        EXPECT_TRUE(Log::RecentContains(c.says))
            << c.what << ": " << (Log::Recent().empty() ? "" : Log::Recent().back());
    }
    // A missing file gives the same empty result as an unreadable one; the return value alone does
    // not tell them apart.
    EXPECT_EQ(InventoryPurchase::LoadPreviousInventory(dir.File("missing.dat")), std::nullopt);
}

TEST_F(InventoryPurchaseTest, ALegacyFileIsConvertedOnceAndNeverAgain) {
    SlotsData bought{{Found("Battery", 2, false, true), Found("Gun", 0, false, false)}};
    // One file of each shape, so the conversion is tried on both in a single run.
    WriteBytes(Path(InventoryPurchase::kLegacyGameInventory), Legacy(ApplesAndKey(), Shape::Array));
    WriteBytes(Path(InventoryPurchase::kLegacyBoughtInventory), Legacy(bought, Shape::List));

    InventoryPurchase::ConvertLegacyFiles();
    EXPECT_EQ(Parsed(InventoryPurchase::_allGameInventory), ApplesAndKey());
    // The legacy slots were written with isBought false. Converting the bought file sets the flag
    // on each slot, so the expected list is changed to match before comparing.
    for (Slot& s : bought._slots) s.isBought = true;  // every converted bought slot reads bought
    EXPECT_EQ(Parsed(InventoryPurchase::_boughtInventory), bought);
    // The originals are gone after a full conversion, and that is what keeps a later start from
    // converting again.
    EXPECT_FALSE(DataFolder::Exists(Path(InventoryPurchase::kLegacyGameInventory)));
    EXPECT_FALSE(DataFolder::Exists(Path(InventoryPurchase::kLegacyBoughtInventory)));
    EXPECT_EQ(Events("inventory_converted").size(), 2u);

    // The game goes on and changes its inventory; the next starts leave it alone.
    ASSERT_TRUE(InventoryPurchase::SaveToJson({}, false));
    // The JSON file was just saved empty, the one state in which a legacy file would be converted
    // over it. That it stays empty shows there is no legacy file left to bring the old items back.
    InventoryPurchase::ConvertLegacyFiles();
    InventoryPurchase::ConvertLegacyFiles();
    EXPECT_EQ(Parsed(InventoryPurchase::_allGameInventory), SlotsData{});
    EXPECT_EQ(Events("inventory_converted").size(), 2u);
    // Two saves come from the conversions and one from the empty list above; the later starts add
    // none.
    EXPECT_EQ(Events("inventory_saved").size(), 3u);
}

// Moving the unreadable file away matters as much as reporting it: left in place, it would be
// tried and reported at each start.
TEST_F(InventoryPurchaseTest, ADamagedLegacyFileIsSetAsideOnceAndTheSavesStayAsTheyWere) {
    const std::string legacy = Path(InventoryPurchase::kLegacyGameInventory);
    WriteBytes(legacy, {0, 1, 0, 0, 0, 0xFF});

    InventoryPurchase::ConvertLegacyFiles();
    InventoryPurchase::ConvertLegacyFiles();  // the next start finds nothing to try
    EXPECT_FALSE(DataFolder::Exists(legacy));
    // The suffix is added to the full old name. A second attempt would show up here as another
    // entry and below as a second event.
    EXPECT_EQ(Damaged(), std::vector<std::string>{"save_inv.dat.damaged-1"});
    const std::vector<JsonValue> damaged = Events("inventory_damaged");
    ASSERT_EQ(damaged.size(), 1u);
    EXPECT_EQ(*damaged[0].Find("moved_to")->AsString(), "/save_inv.dat.damaged-1");
    // A failed conversion must not leave an empty JSON file behind.
    EXPECT_FALSE(DataFolder::Exists(Path(InventoryPurchase::_allGameInventory)));
    EXPECT_FALSE(DataFolder::Exists(Path(InventoryPurchase::_boughtInventory)));
}

// A returning player's JSON files are newer than any legacy file beside them: the legacy
// file goes aside unread, whole. An empty JSON file (a first read made it) holds nothing to
// keep, so the legacy one is converted over it.
TEST_F(InventoryPurchaseTest, AStaleLegacyFileNeverOverwritesTheNewerInventory) {
    // Twelve slots against one: if the legacy file won by mistake, or the two were merged, the
    // result would differ plainly from either expectation.
    SlotsData twelve;
    for (int i = 0; i < 12; ++i) twelve._slots.push_back(Found("Item" + std::to_string(i), 0, false, false));
    const SlotsData one{{Found("Apple", 1, false, true)}};
    struct Case {
        const char* what;
        const char* legacy;
        bool bought;
        std::optional<SlotsData> json;  // before; none: no file
        SlotsData jsonAfter;
        bool setAside;
    };
    // What the one-slot legacy file turns into when it is converted as the bought inventory, where
    // isBought is set on the way.
    SlotsData oneBought = one;
    oneBought._slots[0].isBought = true;
    const Case cases[] = {
        {"12 slots beside a 1-slot legacy file", InventoryPurchase::kLegacyGameInventory, false, twelve,
         twelve, true},
        {"the bought file too", InventoryPurchase::kLegacyBoughtInventory, true, twelve, twelve, true},
        {"an empty JSON file", InventoryPurchase::kLegacyGameInventory, false, SlotsData{}, one, false},
        {"no JSON file", InventoryPurchase::kLegacyBoughtInventory, true, std::nullopt, oneBought, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Empties the directory between cases, so no JSON file carries over and the set-aside name
        // ends in -1 again.
        for (const auto& e : fs::directory_iterator(dir.Path())) fs::remove(e.path());
        // Starts the capture afresh, because the stale events are counted for each case, as 1 or
        // 0.
        EventTrace::Capture();
        const char* json =
            c.bought ? InventoryPurchase::_boughtInventory : InventoryPurchase::_allGameInventory;
        // No JSON value means no file is written at all, which is a different start from an empty
        // list saved to disk.
        if (c.json) {
            ASSERT_TRUE(InventoryPurchase::SaveToJson(*c.json, c.bought));
        }
        const std::vector<uint8_t> bytes = Legacy(one, Shape::Array);
        WriteBytes(Path(c.legacy), bytes);

        InventoryPurchase::ConvertLegacyFiles();
        EXPECT_EQ(Parsed(json), c.jsonAfter);
        EXPECT_FALSE(DataFolder::Exists(Path(c.legacy)));
        EXPECT_EQ(Events("inventory_stale").size(), c.setAside ? 1u : 0u);
        if (c.setAside) {
            const std::string aside = Path(c.legacy) + ".damaged-1";
            // Compared byte for byte: the stale file is moved, not read and written anew.
            EXPECT_EQ(DataFolder::Read(aside), std::string(bytes.begin(), bytes.end()));
            EXPECT_EQ(*Events("inventory_stale")[0].Find("moved_to")->AsString(),
                      std::string(c.legacy) + ".damaged-1");
        }
    }
}

// Deleted only when the JSON file holds every slot it held: a cut list or a name that
// would be written changed keeps the original aside, and the player hears of it.
TEST_F(InventoryPurchaseTest, ALegacyFileConvertedInPartIsKeptAside) {
    struct Case {
        const char* fixture;
        size_t slotsWritten;
        const char* says;
    };
    // The first fixture has one slot more than kMaxSlots, so 1000 are written and the last is
    // dropped. In the second, a slot whose name is not valid UTF-8 is left out and 11 remain. Both
    // conversions succeed in part, so the original has to stay.
    const Case cases[] = {
        {"legacy_inv_1001_slots.dat", InventoryPurchase::kMaxSlots,
         "1001 slots, only the first 1000 are kept"},
        {"legacy_inv_bad_utf8.dat", 11, "member _name is not UTF-8 text; the slot is left out"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fixture);
        for (const auto& e : fs::directory_iterator(dir.Path())) fs::remove(e.path());
        // Taking the notice also clears it. One left from the case before would make the check at
        // the end pass for the wrong reason.
        InventoryPurchase::TakeDamageNotice();
        Log::ClearRecent();
        const std::string bytes =
            DataFolder::Read(std::string(QM_TEST_FIXTURES) + "/hostile/" + c.fixture).value();
        const std::string legacy = Path(InventoryPurchase::kLegacyGameInventory);
        ASSERT_TRUE(DataFolder::WriteAtomic(legacy, bytes));

        InventoryPurchase::ConvertLegacyFiles();
        const SlotsData written = Parsed(InventoryPurchase::_allGameInventory);
        EXPECT_EQ(written._slots.size(), c.slotsWritten);
        // EF BF BD is the UTF-8 form of the replacement character. Finding it would mean a bad
        // name was altered and saved instead of being left out.
        for (const Slot& s : written._slots)
            EXPECT_EQ(s._name.find("\xEF\xBF\xBD"), std::string::npos) << s._name;
        EXPECT_FALSE(DataFolder::Exists(legacy));
        EXPECT_EQ(DataFolder::Read(legacy + ".damaged-1"), bytes);
        EXPECT_TRUE(Log::RecentContains(c.says));
        EXPECT_TRUE(InventoryPurchase::TakeDamageNotice());
    }
}

// One value of the wrong shape costs its slot at most: the rest is read, takes the file's
// place, and the original is kept beside it.
TEST_F(InventoryPurchaseTest, AFileReadInPartKeepsWhatReadsAndSetsTheOriginalAside) {
    const std::string real =
        DataFolder::Read(std::string(QM_TEST_FIXTURES) + "/hostile/inv_count_as_real.json").value();
    // The wrong type sits in the first slot, so keeping GoldKey shows that reading goes on after a
    // bad slot and does not stop there.
    const std::string textCount =
        R"({"_slots":[{"_name":"Apple","_isFinded":true,"isCollectable":true,"CollectableNumber":"3"},)"
        R"({"_name":"GoldKey","_isFinded":true}]})";
    struct Case {
        const char* what;
        std::string text;
        SlotsData kept;
        const char* says;
    };
    // A count of 2.0 is a whole number and is read as 2, so all three slots stay. The count "3" as
    // text loses Apple and keeps GoldKey, whose missing keys read as defaults. Both still count as
    // damage, because the file's text was not taken as it stood.
    const Case cases[] = {
        {"a count of 2.0", real,
         SlotsData{{Found("Apple", 3, false, true), Found("GoldKey", 0, false, false),
                    Found("Battery", 2, false, true)}},
         "slot 2: \"CollectableNumber\" is the number 2.0, read as 2"},
        {"a count as text", textCount, SlotsData{{Found("GoldKey", 0, false, false)}},
         "slot 0: \"CollectableNumber\" is string"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const auto& e : fs::directory_iterator(dir.Path())) fs::remove(e.path());
        EventTrace::Capture();
        InventoryPurchase::TakeDamageNotice();
        const std::string path = Path(InventoryPurchase::_allGameInventory);
        ASSERT_TRUE(DataFolder::WriteAtomic(path, c.text));
        Log::ClearRecent();

        EXPECT_EQ(InventoryPurchase::LoadFromJson(false), c.kept);
        // Read with the strict reader, so the repaired file on disk must be free of the wrong
        // value, not just the list in memory.
        EXPECT_EQ(Parsed(InventoryPurchase::_allGameInventory), c.kept);
        EXPECT_EQ(DataFolder::Read(path + ".damaged-1"), c.text);
        EXPECT_TRUE(Log::RecentContains(c.says));
        EXPECT_TRUE(InventoryPurchase::TakeDamageNotice());
        const std::vector<JsonValue> damaged = Events("inventory_damaged");
        ASSERT_EQ(damaged.size(), 1u);
        // The event tells how many slots were kept: 3 in the first case, 1 in the second.
        EXPECT_EQ(damaged[0].Find("kept")->AsInteger(), int64_t(c.kept._slots.size()));
        // Read again, the repaired file is whole.
        EXPECT_EQ(InventoryPurchase::LoadFromJson(false), c.kept);
        // The notice was taken above and the second read met a whole file, so none may be pending.
        // A player is told once for one damage.
        EXPECT_FALSE(InventoryPurchase::TakeDamageNotice());
    }
}

// --- a new game ---

TEST_F(InventoryPurchaseTest, ANewGameStartsWithTheBoughtItemsOrEmpty) {
    const SlotsData game = ApplesAndKey();
    const SlotsData bought{{Found("Battery", 2, true, true)}};
    struct Case {
        const char* what;
        bool hasGame, hasBought;
        std::optional<SlotsData> gameAfter;  // none: no file
    };
    // The bought items replace a game that exists; with nothing bought, the old game file is
    // removed. Without a game file none is made, even when there are bought items.
    const Case cases[] = {
        {"both files", true, true, bought},
        {"nothing bought", true, false, std::nullopt},
        {"no game yet", false, false, std::nullopt},
        {"bought, no game yet", false, true, std::nullopt},
    };
    for (const Case& c : cases) {
        // Both files are deleted before each case, so a false flag in the table really means that
        // there is no file.
        for (const char* f : {InventoryPurchase::_allGameInventory, InventoryPurchase::_boughtInventory})
            DataFolder::Delete(Path(f));
        if (c.hasGame) {
            ASSERT_TRUE(InventoryPurchase::SaveToJson(game, false));
        }
        if (c.hasBought) {
            ASSERT_TRUE(InventoryPurchase::SaveToJson(bought, true));
        }
        InventoryPurchase::PrepareNewGame();
        if (c.gameAfter) {
            EXPECT_EQ(Parsed(InventoryPurchase::_allGameInventory), *c.gameAfter) << c.what;
        } else {
            EXPECT_FALSE(DataFolder::Exists(Path(InventoryPurchase::_allGameInventory))) << c.what;
        }
        // The bought file must come through unchanged: its items are copied into the new game, not
        // moved.
        if (c.hasBought) {
            EXPECT_EQ(Parsed(InventoryPurchase::_boughtInventory), bought) << c.what;
        }
    }
}

TEST_F(InventoryPurchaseTest, BoughtItemsSurviveEveryNewGameNotOnlyTheNext) {
    const SlotsData bought{{Found("Battery", 2, true, true)}};
    ASSERT_TRUE(InventoryPurchase::SaveToJson(bought, true));
    // Several rounds are needed: if the bought file were used up by the first new game, round 0
    // would pass and round 1 would fail.
    for (int game = 0; game < 3; ++game) {
        ASSERT_TRUE(InventoryPurchase::SaveToJson(ApplesAndKey(), false));  // played a while
        InventoryPurchase::PrepareNewGame();
        EXPECT_EQ(InventoryPurchase::LoadFromJson(false), bought) << game;
    }
}

// --- writes a kill cannot tear ---

TEST_F(InventoryPurchaseTest, AKillDuringASaveLeavesTheOldFileOrTheNew) {
    // Closed before the fork, so that the saves of parent and child are not traced. TearDown
    // closes it again.
    EventTrace::Close();
    const SlotsData a = ApplesAndKey();
    // Forty slots against the two in a, so the files differ greatly in length and a mix of them
    // would not compare equal to either. The fields vary too: Item6 has a count of 6 and is both
    // bought and collectable.
    SlotsData b;
    for (int i = 0; i < 40; ++i)
        b._slots.push_back(Found("Item" + std::to_string(i), i, i % 2 == 0, i % 3 == 0));
    ASSERT_TRUE(InventoryPurchase::SaveToJson(a, false));
    const std::string path = Path(InventoryPurchase::_allGameInventory);
    // A file with .tmp in its name is taken as the trace of a save cut off before it was finished.
    auto temporaries = [&] {
        std::vector<fs::path> out;
        for (const auto& e : fs::directory_iterator(dir.Path()))
            if (e.path().filename().string().find(".tmp") != std::string::npos) out.push_back(e.path());
        return out;
    };

    // Kill moments spread over a few saves' time, as long as a save takes on this disk.
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(InventoryPurchase::SaveToJson(a, false));
    // The average of the five saves, in whole microseconds, sets the scale for the kill delays.
    const auto save =
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start) / 5;
    std::mt19937 random(12345);
    // The upper bound is four saves plus 500 microseconds, kept between 1000 and 20000. A save of
    // 200 gives 1300, one of 50 gives 700 and is raised to 1000, one of 10000 gives 40500 and is
    // cut to 20000.
    std::uniform_int_distribution<int64_t> delay(0, std::clamp<int64_t>(4 * save.count() + 500, 1000, 20000));
    SlotsData old = a;
    int changed = 0, midWrite = 0;
    for (int attempt = 0; attempt < 200; ++attempt) {
        // old is a copy of what the file holds and next refers to the other list, a or b itself.
        // Assigning to old below therefore does not alter the lists.
        const SlotsData& next = old == a ? b : a;
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        // The child stays in this loop until it is killed. It must not return into the test, where
        // it would run the checks and the fixture's cleanup on the directory it shares with the
        // parent.
        if (child == 0) {
            for (;;) {
                InventoryPurchase::SaveToJson(next, false);
                InventoryPurchase::SaveToJson(old, false);
            }
        }
        std::this_thread::sleep_for(std::chrono::microseconds(delay(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        // Waits until the child is really gone before the file is read; otherwise it might still
        // be writing. This also keeps dead children from piling up over 200 attempts.
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        std::string error;
        auto read = InventoryPurchase::FromJson(DataFolder::Read(path).value_or(""), error);
        ASSERT_TRUE(read) << "attempt " << attempt << ": " << error;
        // The child alternates between the two lists, so either is right whichever save was the
        // last to finish. Anything else is a torn or mixed file.
        ASSERT_TRUE(*read == old || *read == next) << "attempt " << attempt;
        changed += *read != old;
        // The next attempt starts from what is on disk now, which may be either list.
        old = *read;
        // What the killed writer left; no writer is alive to hold it.
        const std::vector<fs::path> left = temporaries();
        midWrite += !left.empty();
        // Removed so that each leftover is counted for the attempt that made it.
        for (const fs::path& p : left) fs::remove(p);
    }
    // The kills landed both between writes and in the middle of one.
    EXPECT_GT(changed, 0);
    // Guards the test itself: if no kill had hit a save in progress, the checks above would have
    // passed without proving anything.
    EXPECT_GT(midWrite, 0);
}

}  // namespace
}  // namespace qm
