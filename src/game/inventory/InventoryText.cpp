/*
 * Turns a slot list into indented JSON text and back. Reading parses the whole text first, then
 * checks the root and the list, then takes the slots one at a time, and last passes the result to
 * the shared limits. The notes pointer picks the manner of reading: without it the first bad slot
 * fails the text, with it a bad slot is dropped and recorded. Text that is not JSON, a root that
 * is no object or a list that is no array fails either way.
 */
#include "game/inventory/InventoryText.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "platform/io/JsonValue.h"

namespace qm {
namespace {

constexpr const char* kSlotsKey = "_slots";
constexpr auto Where = &SlotLimits::Where;
constexpr auto Note = &SlotLimits::Note;

// A missing key leaves `out` as it was, so the slot keeps its own default; a value of another type
// fails and names the slot and the key.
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
    // Fractions such as 2.5 fail the floor test, and NaN fails it too because it equals nothing.
    // The bound comes before the cast, since casting a value too large for int64_t is undefined.
    // It is wider than 32 bits on purpose of the message: 3000000000.0 passes here and ReadSlot
    // then reports it as out of range, not as a wrong type.
    if (!real || *real != std::floor(*real) || std::fabs(*real) > 4e9) return std::nullopt;
    wasReal = true;
    return static_cast<int64_t>(*real);
}

bool ReadSlot(const JsonValue& v, size_t index, Slot& slot, std::string& error,
              SlotLimits::ReadNotes* notes) {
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
        // The range is tested on the 64-bit value, before the cast below could change it.
        if (!n || *n < std::numeric_limits<int32_t>::min() || *n > std::numeric_limits<int32_t>::max()) {
            error = Where(index) + ": \"CollectableNumber\" is " +
                    (n ? std::string("out of range") : std::string(JsonValue::TypeName(number->GetType()))) +
                    ", not a 32-bit integer";
            return false;
        }
        // Set only by CountOf, which runs only when there are notes, so the list is not null here.
        if (wasReal)
            Note(notes, Where(index) + ": \"CollectableNumber\" is the number " + number->Dump() +
                            ", read as " + std::to_string(*n));
        slot.CollectableNumber = int32_t(*n);
    }
    // Stops at the first flag that fails, so the error speaks of that one.
    return ReadBool(v, "_isFinded", slot._isFinded, index, error) &&
           ReadBool(v, "isCollectable", slot.isCollectable, index, error) &&
           ReadBool(v, "available", slot.available, index, error) &&
           ReadBool(v, "isBought", slot.isBought, index, error);
}

}  // namespace

// Writes each field even when it holds its default, so the text does not depend on the defaults of
// whoever reads it back.
std::string InventoryText::ToJson(const SlotsData& data) {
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

std::optional<SlotsData> InventoryText::FromJson(const std::string& text, std::string& error,
                                                 SlotLimits::ReadNotes* notes) {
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
    // The reserve is capped so that a huge array does not claim memory for slots past the limit;
    // the loop still reads them, and the cut comes after it.
    data._slots.reserve(std::min(slots->Items().size(), SlotLimits::kMaxSlots));
    for (size_t i = 0; i < slots->Items().size(); ++i) {
        Slot slot;
        if (!ReadSlot(slots->Items()[i], i, slot, error, notes)) {
            if (!notes) return std::nullopt;
            // Reached only with notes. The index in the message is the place in the file's array,
            // which runs ahead of the place in `data` once a slot has been dropped.
            Note(notes, error + "; the slot is left out");
            continue;
        }
        data._slots.push_back(std::move(slot));
    }
    SlotLimits::CutToLimits(data, "inventory list", notes);
    // A dropped slot leaves its message in `error`; a successful read must not hand that back.
    error.clear();
    return data;
}

}  // namespace qm
