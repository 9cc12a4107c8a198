/*
 * Reads one slot list out of a binary MS-NRBF record. The size is checked first, then Nrbf::Read
 * builds a document of objects, and from its root the code follows references to the list, to the
 * elements and to their names, checking type names and member kinds before it takes a value. A
 * fault in the root or the list fails the read; a fault in a single slot does so only when no
 * notes are passed. Reading from a file takes the same path after a look at the size on disk.
 */
#include "game/inventory/LegacyInventory.h"

#include <filesystem>
#include <utility>

#include "platform/core/Log.h"
#include "platform/io/Nrbf.h"
#include "platform/storage/DataFolder.h"

namespace qm {
namespace {

constexpr const char* kSlotsKey = "_slots";

// The names the original serializer gave the legacy record's types.
constexpr std::string_view kListPrefix = "System.Collections.Generic.List`1[[";

constexpr auto kMaxFileBytes = SlotLimits::kMaxFileBytes;
constexpr auto Where = &SlotLimits::Where;
constexpr auto Note = &SlotLimits::Note;

// Names are written into the JSON file and the log: a name that is not UTF-8 would come
// out changed, so such a slot is not taken.
bool IsUtf8(std::string_view s) {
    for (size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        // The top bits of the lead byte give the length: 0xC3 starts two bytes, 0xE2 three, 0xF0
        // four. A stray continuation byte such as 0x80 gives 0 and is refused. A sequence that
        // would run past the end is refused before its bytes are read.
        size_t len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
        if (len == 0 || i + len > s.size()) return false;
        // Keeps the lead byte's payload bits: the mask is 0x1F for two bytes, 0x0F for three, 0x07
        // for four. For 0xC3 0xA9 this leaves 0x03, and the loop makes it (0x03 << 6) | 0x29 =
        // 0xE9.
        uint32_t cp = len == 1 ? c : c & (0x7F >> len);
        for (size_t k = 1; k < len; ++k) {
            const auto cc = static_cast<unsigned char>(s[i + k]);
            if ((cc >> 6) != 0x2) return false;
            cp = (cp << 6) | (cc & 0x3F);
        }
        // The smallest code point that needs each length, indexed by length. It refuses overlong
        // forms: 0xC0 0x80 decodes to 0, below 0x80. Surrogates and values above 0x10FFFF are
        // refused as well.
        static constexpr uint32_t kShortest[] = {0, 0, 0x80, 0x800, 0x10000};
        if (cp < kShortest[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        i += len;
    }
    return true;
}

using Obj = Nrbf::Object;

// "SlotsData", or the same type in a namespace ("Game.SlotsData").
bool IsType(const std::string& className, std::string_view type) {
    // The length test comes first, as the subtraction below would wrap around for a shorter name.
    if (className.size() < type.size() ||
        className.compare(className.size() - type.size(), type.size(), type) != 0)
        return false;
    // A matching end is not enough: it must be the whole name or follow a dot, so "Game.SlotsData"
    // passes and "MySlotsData" does not.
    return className.size() == type.size() || className[className.size() - type.size() - 1] == '.';
}

// System.Collections.Generic.List`1[[Slot, Assembly-CSharp, ...]]
bool IsSlotList(const std::string& className) {
    if (className.rfind(kListPrefix, 0) != 0) return false;
    // The element type's name ends at the first comma, where its assembly name begins; "Slot" is
    // what is cut out of the example above.
    const size_t end = className.find(',', kListPrefix.size());
    if (end == std::string::npos) return false;
    return IsType(className.substr(kListPrefix.size(), end - kListPrefix.size()), "Slot");
}

// A missing member leaves `out` at its default. The error does not say which slot it is;
// LegacySlot puts that in front.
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

// Members that are absent keep the slot's defaults. On failure `slot` may be partly filled, so the
// caller must drop it.
bool LegacySlot(const Nrbf::Document& doc, const Nrbf::Value& element, size_t index, Slot& slot,
                std::string& error) {
    const Obj* o = doc.Deref(element);
    if (!o || o->kind != Obj::Kind::Class || !IsType(o->className, "Slot")) {
        error = Where(index) + " is not a Slot";
        return false;
    }
    // A null name counts as a missing one and keeps the default.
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
    // A plain array counts in full. Its element type is not checked here; LegacySlot checks each
    // element's class.
    if (list->kind == Obj::Kind::Array) {
        count = list->values.size();
        return &list->values;
    }
    if (list->kind != Obj::Kind::Class || !IsSlotList(list->className)) {
        error = "_slots is a " + (list->kind == Obj::Kind::String ? std::string("string") : list->className) +
                ", not a list of Slot";
        return nullptr;
    }
    // A .NET List keeps its items in a backing array that is often longer than the list. With
    // _size 3 and an array of 4, the last entry is spare room and must not be read as a slot.
    const Nrbf::Value* items = list->Member("_items");
    const Nrbf::Value* size = list->Member("_size");
    const Obj* array = items ? doc.Deref(*items) : nullptr;
    if (!array || array->kind != Obj::Kind::Array || !size || !size->IsInt32()) {
        error = "the list of Slot has no _items array or no _size";
        return nullptr;
    }
    // FromLegacy indexes the array up to this count, so a claim larger than the array would read
    // past its end.
    if (size->integer < 0 || size_t(size->integer) > array->values.size()) {
        error = "the list of Slot claims " + std::to_string(size->integer) + " items and holds " +
                std::to_string(array->values.size());
        return nullptr;
    }
    count = size_t(size->integer);
    return &array->values;
}

}  // namespace

std::optional<SlotsData> LegacyInventory::FromLegacy(std::string_view bytes, std::string& error,
                                                     SlotLimits::ReadNotes* notes) {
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
    // Points into `doc`, which has to stay alive until the loop is done.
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
            // The message is already in the log and the notes; left in place it would come back
            // with a successful result.
            error.clear();
            continue;
        }
        data._slots.push_back(std::move(slot));
    }
    SlotLimits::CutToLimits(data, "legacy inventory", notes);
    return data;
}

std::optional<SlotsData> LegacyInventory::ReadFile(const std::string& path, std::string& error,
                                                   SlotLimits::ReadNotes* notes) {
    std::error_code ec;
    // The error_code form does not throw, so a missing file ends as an ordinary failure. Asking
    // for the size first keeps an oversized file from being loaded into memory; FromLegacy repeats
    // the check for bytes that come from elsewhere.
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
    return FromLegacy(*raw, error, notes);
}

}  // namespace qm
