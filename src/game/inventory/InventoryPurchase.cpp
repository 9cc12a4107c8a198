#include "game/inventory/InventoryPurchase.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>
#include <utility>

#include "game/inventory/InventoryItem.h"
#include "platform/core/EventTrace.h"
#include "platform/core/Log.h"
#include "platform/io/JsonValue.h"
#include "platform/io/Nrbf.h"
#include "platform/storage/DataFolder.h"

namespace qm {
namespace {

constexpr const char* kSlotsKey = "_slots";
// An inventory file takes a few kilobytes; anything much larger was not written by us.
constexpr std::uintmax_t kMaxFileBytes = 1u << 20;

// The names the original serializer gave the legacy record's types.
constexpr std::string_view kListPrefix = "System.Collections.Generic.List`1[[";

std::string Where(size_t index) {
    return "slot " + std::to_string(index);
}

void Note(InventoryPurchase::ReadNotes* notes, const std::string& what) {
    if (notes) notes->push_back(what);
}

// Keeps a list the game can rebuild in bounded time: a hostile count would otherwise have
// the inventory make billions of objects at level start.
void Clamp(SlotsData& data, const std::string& file, InventoryPurchase::ReadNotes* notes) {
    if (data._slots.size() > InventoryPurchase::kMaxSlots) {
        const std::string what = std::to_string(data._slots.size()) + " slots, only the first " +
                                 std::to_string(InventoryPurchase::kMaxSlots) + " are kept";
        Log::Warn(file + ": " + what);
        Note(notes, what);
        data._slots.resize(InventoryPurchase::kMaxSlots);
    }
    for (size_t i = 0; i < data._slots.size(); ++i) {
        int32_t& n = data._slots[i].CollectableNumber;
        const int32_t kept = std::clamp(n, 0, InventoryPurchase::kMaxCollectableNumber);
        if (kept == n) continue;
        const std::string what =
            Where(i) + " counts " + std::to_string(n) + ", read as " + std::to_string(kept);
        Log::Warn(file + ": " + what);
        Note(notes, what);
        n = kept;
    }
}

// Names are written into the JSON file and the log: a name that is not UTF-8 would come
// out changed, so such a slot is not taken.
bool IsUtf8(std::string_view s) {
    for (size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        size_t len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
        if (len == 0 || i + len > s.size()) return false;
        uint32_t cp = len == 1 ? c : c & (0x7F >> len);
        for (size_t k = 1; k < len; ++k) {
            const auto cc = static_cast<unsigned char>(s[i + k]);
            if ((cc >> 6) != 0x2) return false;
            cp = (cp << 6) | (cc & 0x3F);
        }
        static constexpr uint32_t kShortest[] = {0, 0, 0x80, 0x800, 0x10000};
        if (cp < kShortest[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        i += len;
    }
    return true;
}

// --- the text form ---

bool ReadBool(const JsonValue& slot, const char* key, bool& out, size_t index, std::string& error) {
    const JsonValue* v = slot.Find(key);
    if (!v) return true;  // missing: the default
    if (auto b = v->AsBool()) {
        out = *b;
        return true;
    }
    error = Where(index) + ": \"" + key + "\" is " + JsonValue::TypeName(v->GetType()) + ", not a boolean";
    return false;
}

// A count the game writes as an integer; an integral number ("2.0") reads as that integer.
std::optional<int64_t> CountOf(const JsonValue& number, bool& wasReal) {
    wasReal = false;
    if (auto n = number.AsInteger()) return n;
    auto real = number.AsNumber();
    if (!real || *real != std::floor(*real) || std::fabs(*real) > 4e9) return std::nullopt;
    wasReal = true;
    return static_cast<int64_t>(*real);
}

bool ReadSlot(const JsonValue& v, size_t index, Slot& slot, std::string& error,
              InventoryPurchase::ReadNotes* notes) {
    if (!v.IsObject()) {
        error = Where(index) + " is " + std::string(JsonValue::TypeName(v.GetType())) + ", not an object";
        return false;
    }
    if (const JsonValue* name = v.Find("_name")) {
        const std::string* text = name->AsString();
        if (!text) {
            error =
                Where(index) + ": \"_name\" is " + JsonValue::TypeName(name->GetType()) + ", not a string";
            return false;
        }
        slot._name = *text;
    }
    if (const JsonValue* number = v.Find("CollectableNumber")) {
        bool wasReal = false;
        auto n = notes ? CountOf(*number, wasReal) : number->AsInteger();
        if (!n || *n < std::numeric_limits<int32_t>::min() || *n > std::numeric_limits<int32_t>::max()) {
            error = Where(index) + ": \"CollectableNumber\" is " +
                    (n ? std::string("out of range") : std::string(JsonValue::TypeName(number->GetType()))) +
                    ", not a 32-bit integer";
            return false;
        }
        if (wasReal)
            Note(notes, Where(index) + ": \"CollectableNumber\" is the number " + number->Dump() +
                            ", read as " + std::to_string(*n));
        slot.CollectableNumber = int32_t(*n);
    }
    return ReadBool(v, "_isFinded", slot._isFinded, index, error) &&
           ReadBool(v, "isCollectable", slot.isCollectable, index, error) &&
           ReadBool(v, "available", slot.available, index, error) &&
           ReadBool(v, "isBought", slot.isBought, index, error);
}

// --- the legacy binary form ---

using Obj = Nrbf::Object;

// "SlotsData", or the same type in a namespace ("Game.SlotsData").
bool IsType(const std::string& className, std::string_view type) {
    if (className.size() < type.size() ||
        className.compare(className.size() - type.size(), type.size(), type) != 0)
        return false;
    return className.size() == type.size() || className[className.size() - type.size() - 1] == '.';
}

// System.Collections.Generic.List`1[[Slot, Assembly-CSharp, ...]]
bool IsSlotList(const std::string& className) {
    if (className.rfind(kListPrefix, 0) != 0) return false;
    const size_t end = className.find(',', kListPrefix.size());
    if (end == std::string::npos) return false;
    return IsType(className.substr(kListPrefix.size(), end - kListPrefix.size()), "Slot");
}

bool LegacyBool(const Obj& o, const char* member, bool& out, std::string& error) {
    const Nrbf::Value* v = o.Member(member);
    if (!v) return true;
    if (v->kind != Nrbf::Value::Kind::Primitive || v->primitive != Nrbf::Primitive::Boolean) {
        error = std::string("member ") + member + " is not a boolean";
        return false;
    }
    out = v->integer != 0;
    return true;
}

bool LegacySlot(const Nrbf::Document& doc, const Nrbf::Value& element, size_t index, Slot& slot,
                std::string& error) {
    const Obj* o = doc.Deref(element);
    if (!o || o->kind != Obj::Kind::Class || !IsType(o->className, "Slot")) {
        error = Where(index) + " is not a Slot";
        return false;
    }
    if (const Nrbf::Value* name = o->Member("_name"); name && name->kind != Nrbf::Value::Kind::Null) {
        const Obj* text = doc.Deref(*name);
        if (!text || text->kind != Obj::Kind::String) {
            error = Where(index) + ": member _name is not a string";
            return false;
        }
        if (!IsUtf8(text->text)) {
            error = Where(index) + ": member _name is not UTF-8 text";
            return false;
        }
        slot._name = text->text;
    }
    if (const Nrbf::Value* n = o->Member("CollectableNumber")) {
        if (!n->IsInt32()) {
            error = Where(index) + ": member CollectableNumber is not a 32-bit integer";
            return false;
        }
        slot.CollectableNumber = int32_t(n->integer);
    }
    std::string why;
    if (!LegacyBool(*o, "_isFinded", slot._isFinded, why) ||
        !LegacyBool(*o, "isCollectable", slot.isCollectable, why) ||
        !LegacyBool(*o, "available", slot.available, why) ||
        !LegacyBool(*o, "isBought", slot.isBought, why)) {
        error = Where(index) + ": " + why;
        return false;
    }
    return true;
}

// The elements of the slot list: a Slot array, or a List<Slot>'s first _size items.
const std::vector<Nrbf::Value>* LegacyElements(const Nrbf::Document& doc, const Obj& root, size_t& count,
                                               std::string& error) {
    const Nrbf::Value* member = root.Member(kSlotsKey);
    const Obj* list = member ? doc.Deref(*member) : nullptr;
    if (!list) {
        error = "no _slots list";
        return nullptr;
    }
    if (list->kind == Obj::Kind::Array) {
        count = list->values.size();
        return &list->values;
    }
    if (list->kind != Obj::Kind::Class || !IsSlotList(list->className)) {
        error = "_slots is a " + (list->kind == Obj::Kind::String ? std::string("string") : list->className) +
                ", not a list of Slot";
        return nullptr;
    }
    const Nrbf::Value* items = list->Member("_items");
    const Nrbf::Value* size = list->Member("_size");
    const Obj* array = items ? doc.Deref(*items) : nullptr;
    if (!array || array->kind != Obj::Kind::Array || !size || !size->IsInt32()) {
        error = "the list of Slot has no _items array or no _size";
        return nullptr;
    }
    if (size->integer < 0 || size_t(size->integer) > array->values.size()) {
        error = "the list of Slot claims " + std::to_string(size->integer) + " items and holds " +
                std::to_string(array->values.size());
        return nullptr;
    }
    count = size_t(size->integer);
    return &array->values;
}

std::optional<SlotsData> ReadLegacy(const std::string& path, std::string& error,
                                    InventoryPurchase::ReadNotes* notes) {
    std::error_code ec;
    const std::uintmax_t bytes = std::filesystem::file_size(path, ec);
    if (ec) {
        error = "cannot be read (" + ec.message() + ")";
        return std::nullopt;
    }
    if (bytes > kMaxFileBytes) {
        error = "is " + std::to_string(bytes) + " bytes long; an inventory takes a few kilobytes";
        return std::nullopt;
    }
    std::optional<std::string> raw = DataFolder::Read(path);
    if (!raw) {
        error = "cannot be read";
        return std::nullopt;
    }
    return InventoryPurchase::FromLegacy(*raw, error, notes);
}

}  // namespace

std::optional<SlotsData> InventoryPurchase::FromLegacy(std::string_view bytes, std::string& error,
                                                       ReadNotes* notes) {
    if (bytes.size() > kMaxFileBytes) {
        error = "is " + std::to_string(bytes.size()) + " bytes long; an inventory takes a few kilobytes";
        return std::nullopt;
    }
    std::optional<Nrbf::Document> doc =
        Nrbf::Read(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), error);
    if (!doc) return std::nullopt;
    const Obj* root = doc->Root();
    if (!root || root->kind != Obj::Kind::Class || !IsType(root->className, "SlotsData")) {
        error = "holds " +
                (root && root->kind == Obj::Kind::Class ? "a " + root->className : std::string("no object")) +
                ", not a SlotsData";
        return std::nullopt;
    }
    size_t count = 0;
    const std::vector<Nrbf::Value>* elements = LegacyElements(*doc, *root, count, error);
    if (!elements) return std::nullopt;
    SlotsData data;
    for (size_t i = 0; i < count; ++i) {
        if ((*elements)[i].kind == Nrbf::Value::Kind::Null) continue;  // an empty entry is no slot
        Slot slot;
        if (!LegacySlot(*doc, (*elements)[i], i, slot, error)) {
            if (!notes) return std::nullopt;
            Log::Warn("legacy inventory: " + error + "; the slot is left out");
            Note(notes, error + "; the slot is left out");
            error.clear();
            continue;
        }
        data._slots.push_back(std::move(slot));
    }
    Clamp(data, "legacy inventory", notes);
    return data;
}

namespace {

std::string FileName(bool isBought) {
    return isBought ? InventoryPurchase::BoughtInventoryFileName()
                    : InventoryPurchase::GameInventoryFileName();
}

bool damageNotice = false;

std::string Joined(const InventoryPurchase::ReadNotes& notes) {
    std::string out = notes.front();
    if (notes.size() > 1) out += " (and " + std::to_string(notes.size() - 1) + " more)";
    return out;
}

// A file we cannot read whole goes aside, where the player (or we) can still find it; the
// game goes on with what could be read of it (`kept` slots), and the player is told.
void SetAside(const std::string& path, const std::string& file, const std::string& why, size_t kept) {
    const std::string moved = DataFolder::MoveAside(path, why);
    // Named as the file is, inside the data folder: "/save_inv.dat.damaged-1".
    const std::string movedName =
        moved.size() > path.size() ? file + moved.substr(path.size()) : std::string();
    EventTrace::Emit("inventory_damaged",
                     {{"file", file},
                      {"moved_to", movedName.empty() ? TraceValue() : TraceValue(movedName)},
                      {"kept", kept}});
    damageNotice = true;
}

// A game or bought file that already holds slots is newer than any legacy file: the
// legacy one is from before the update and goes aside unread.
bool HoldsSlots(const std::string& jsonPath) {
    if (!DataFolder::Exists(jsonPath)) return false;
    std::string error;
    const std::optional<std::string> text = DataFolder::Read(jsonPath);
    const std::optional<SlotsData> data =
        text ? InventoryPurchase::FromJson(*text, error, nullptr) : std::nullopt;
    // One we cannot read is not ours to judge here: its own reader sets it aside.
    return !data || !data->_slots.empty();
}

void ConvertLegacy(const char* legacyName, bool isBought) {
    const std::string path = InventoryPurchase::GetSaveFilePath(legacyName);
    if (!DataFolder::Exists(path)) return;
    const std::string jsonPath = InventoryPurchase::GetSaveFilePath(FileName(isBought));
    if (HoldsSlots(jsonPath)) {
        const std::string moved =
            DataFolder::MoveAside(path, "a stale legacy inventory: '" + jsonPath + "' is newer and is kept");
        EventTrace::Emit(
            "inventory_stale",
            {{"file", legacyName},
             {"moved_to", moved.empty() ? TraceValue() : TraceValue(legacyName + moved.substr(path.size()))},
             {"kept", FileName(isBought)}});
        return;
    }
    std::string error;
    InventoryPurchase::ReadNotes notes;
    std::optional<SlotsData> data = ReadLegacy(path, error, &notes);
    if (!data) {
        // Set aside, so the next start does not try it again.
        SetAside(path, legacyName, "legacy inventory " + error, 0);
        return;
    }
    if (isBought)
        for (Slot& s : data->_slots) s.isBought = true;
    if (!InventoryPurchase::SaveToJson(*data, isBought)) {
        Log::Error(std::string("legacy inventory '") + path +
                   "' not converted; it is kept for the next start");
        return;
    }
    Log::Info("converted legacy inventory '" + path + "' (" + std::to_string(data->_slots.size()) +
              " slots)");
    EventTrace::Emit("inventory_converted",
                     {{"from", legacyName}, {"to", FileName(isBought)}, {"slots", data->_slots.size()}});
    // Deleted only when the new file holds everything the old one did.
    if (!notes.empty()) {
        SetAside(path, legacyName, "legacy inventory converted in part: " + Joined(notes),
                 data->_slots.size());
    } else if (!DataFolder::Delete(path)) {
        Log::Error("converted legacy inventory '" + path + "' could not be deleted");
    }
}

}  // namespace

std::string InventoryPurchase::GetSaveFilePath(const std::string& fileName) {
    return DataFolder::FilePath(fileName);
}

bool InventoryPurchase::TakeDamageNotice() {
    return std::exchange(damageNotice, false);
}

SlotsData InventoryPurchase::LoadFromJson(bool isBought) {
    const std::string file = FileName(isBought);
    const std::string path = GetSaveFilePath(file);
    if (!DataFolder::Exists(path)) {
        // A first start has no file yet: worth a line in the log, not an error.
        Log::Warn("Unable to find saveFile in path: " + path + " New file has been created!");
        SlotsData empty;
        SaveToJson(empty, isBought);
        return empty;
    }
    std::error_code ec;
    const std::uintmax_t bytes = std::filesystem::file_size(path, ec);
    if (!ec && bytes > kMaxFileBytes) {
        SetAside(path, file, std::to_string(bytes) + " bytes long; an inventory takes a few kilobytes", 0);
        return {};
    }
    std::optional<std::string> text = DataFolder::Read(path);
    if (!text) {
        Log::Error("inventory '" + path + "' cannot be read; the game goes on with an empty list");
        return {};
    }
    std::string error;
    ReadNotes notes;
    std::optional<SlotsData> data = FromJson(*text, error, &notes);
    if (!data) {
        SetAside(path, file, error, 0);
        return {};
    }
    if (!notes.empty()) {
        // What could be read takes the file's place; the original stays beside it.
        SetAside(path, file, "read in part: " + Joined(notes), data->_slots.size());
        SaveToJson(*data, isBought);
    }
    return std::move(*data);
}

bool InventoryPurchase::SaveToJson(const SlotsData& data, bool isBought) {
    const std::string file = FileName(isBought);
    if (!DataFolder::WriteAtomic(GetSaveFilePath(file), ToJson(data), DataFolder::Contents::Progress))
        return false;  // logged, and the player told
    EventTrace::Emit("inventory_saved", {{"file", file}, {"slots", data._slots.size()}});
    return true;
}

std::string InventoryPurchase::ToJson(const SlotsData& data) {
    JsonValue slots = JsonValue::Array();
    for (const Slot& s : data._slots) {
        JsonValue o = JsonValue::Object();
        o.Set("_name", JsonValue::String(s._name));
        o.Set("_isFinded", JsonValue::Boolean(s._isFinded));
        o.Set("isCollectable", JsonValue::Boolean(s.isCollectable));
        o.Set("CollectableNumber", JsonValue::Integer(s.CollectableNumber));
        o.Set("available", JsonValue::Boolean(s.available));
        o.Set("isBought", JsonValue::Boolean(s.isBought));
        slots.Append(std::move(o));
    }
    JsonValue root = JsonValue::Object();
    root.Set(kSlotsKey, std::move(slots));
    return root.Dump(4) + "\n";
}

std::optional<SlotsData> InventoryPurchase::FromJson(const std::string& text, std::string& error,
                                                     ReadNotes* notes) {
    std::optional<JsonValue> root = JsonValue::Parse(text, error);
    if (!root) {
        error = "not JSON: " + error;
        return std::nullopt;
    }
    if (!root->IsObject()) {
        error = std::string("holds ") + JsonValue::TypeName(root->GetType()) + ", not a slot list";
        return std::nullopt;
    }
    SlotsData data;
    const JsonValue* slots = root->Find(kSlotsKey);
    if (!slots) return data;  // missing: the default, an empty list
    if (!slots->IsArray()) {
        error = std::string("\"_slots\" is ") + JsonValue::TypeName(slots->GetType()) + ", not an array";
        return std::nullopt;
    }
    data._slots.reserve(std::min(slots->Items().size(), kMaxSlots));
    for (size_t i = 0; i < slots->Items().size(); ++i) {
        Slot slot;
        if (!ReadSlot(slots->Items()[i], i, slot, error, notes)) {
            if (!notes) return std::nullopt;
            Note(notes, error + "; the slot is left out");
            continue;
        }
        data._slots.push_back(std::move(slot));
    }
    Clamp(data, "inventory list", notes);
    error.clear();
    return data;
}

void InventoryPurchase::AddToInventory(SlotsData& data, const InventoryItem& item,
                                       const std::string& itemNameToCheck) {
    Slot slot(item.ItemName, item.IsBought(), item.isCollectable);
    if (item.ItemName == itemNameToCheck && item.isCollectable) {
        if (Slot* held = data.Find(item.ItemName)) {
            if (held->CollectableNumber >= kMaxCollectableNumber) {
                Log::Warn("the '" + item.ItemName + "' slot already holds " +
                          std::to_string(kMaxCollectableNumber));
                return;
            }
            ++held->CollectableNumber;
            return;
        }
        slot.CollectableNumber = 1;
    }
    if (data._slots.size() >= kMaxSlots) {
        Log::Warn("the slot list already holds " + std::to_string(kMaxSlots) + " slots; '" + item.ItemName +
                  "' not added");
        return;
    }
    slot._isFinded = true;
    data._slots.push_back(std::move(slot));
}

std::optional<SlotsData> InventoryPurchase::LoadPreviousInventory(const std::string& path) {
    std::string error;
    std::optional<SlotsData> data = ReadLegacy(path, error, nullptr);
    if (!data) Log::Error("legacy inventory '" + path + "' " + error);
    return data;
}

void InventoryPurchase::ConvertLegacyFiles() {
    ConvertLegacy(kLegacyGameInventory, false);
    ConvertLegacy(kLegacyBoughtInventory, true);
}

void InventoryPurchase::PrepareNewGame() {
    const std::string game = GetSaveFilePath(_allGameInventory);
    if (!DataFolder::Exists(game)) return;
    if (!DataFolder::Exists(GetSaveFilePath(_boughtInventory))) {
        DataFolder::Delete(game);
        EventTrace::Emit("inventory_deleted", {{"file", _allGameInventory}});
        return;
    }
    // The bought file stays: it is what the player paid for and still holds, and every
    // later new game starts from it again.
    if (SaveToJson(LoadFromJson(true), false)) return;
    // Better an empty start than the last game's inventory in a new game.
    DataFolder::Delete(game);
    EventTrace::Emit("inventory_deleted", {{"file", _allGameInventory}});
}

}  // namespace qm
