#include "platform/io/JsonValue.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

namespace qm {
namespace {

using Json = nlohmann::ordered_json;

}  // namespace

// Builds the tree straight from the parser's events, so nothing is held twice and nesting
// past the cap stops the parse before it is built.
class JsonBuilder : public nlohmann::json_sax<Json> {
public:
    explicit JsonBuilder(std::string& error) : error_(error) {}

    bool null() override { return Put(JsonValue()); }
    bool boolean(bool v) override { return Put(JsonValue::Boolean(v)); }
    bool number_integer(number_integer_t v) override { return Put(JsonValue::Integer(v)); }
    bool number_unsigned(number_unsigned_t v) override {
        if (v <= uint64_t(std::numeric_limits<int64_t>::max())) return Put(JsonValue::Integer(int64_t(v)));
        return Put(JsonValue::Real(double(v)));
    }
    bool number_float(number_float_t v, const string_t&) override { return Put(JsonValue::Real(v)); }
    bool string(string_t& v) override { return Put(JsonValue::String(std::move(v))); }
    bool binary(binary_t&) override { return Fail("binary values are not JSON"); }
    bool start_object(std::size_t) override { return Open(JsonValue::Object()); }
    bool key(string_t& k) override {
        key_ = std::move(k);
        return true;
    }
    bool end_object() override { return Close(); }
    bool start_array(std::size_t) override { return Open(JsonValue::Array()); }
    bool end_array() override { return Close(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) override {
        // The library's message names the line and column; its "[json.exception...]" prefix
        // says nothing to a reader of the log.
        std::string what = e.what();
        if (auto at = what.find("] "); what.rfind("[json.exception", 0) == 0 && at != std::string::npos)
            what.erase(0, at + 2);
        return Fail(what);
    }

    JsonValue TakeRoot() { return std::move(root_); }

private:
    bool Fail(const std::string& what) {
        if (error_.empty()) error_ = what;
        return false;
    }

    // Where the next value goes: the open array or object, or the root. A repeated key is
    // kept as a member of its own (Find reads the last): checking would cost a pass per key.
    JsonValue* Slot() {
        if (open_.empty()) return &root_;
        JsonValue& top = *open_.back();
        if (top.IsArray()) return &top.items_.emplace_back();
        return &top.members_.emplace_back(JsonValue::Member{std::move(key_), JsonValue()}).value;
    }
    bool Put(JsonValue v) {
        *Slot() = std::move(v);
        return true;
    }
    bool Open(JsonValue v) {
        if (open_.size() >= std::size_t(JsonValue::kMaxDepth))
            return Fail("nested deeper than " + std::to_string(JsonValue::kMaxDepth) + " levels");
        JsonValue* slot = Slot();
        *slot = std::move(v);
        open_.push_back(slot);
        return true;
    }
    bool Close() {
        open_.pop_back();
        return true;
    }

    std::string& error_;
    JsonValue root_;
    std::string key_;
    // The open containers, outermost first. Each points into its parent's last element,
    // which stays put while the container is open: only it grows.
    std::vector<JsonValue*> open_;
};

namespace {

Json ToLibrary(const JsonValue& v) {
    switch (v.GetType()) {
        case JsonValue::Type::Null:
            return nullptr;
        case JsonValue::Type::Boolean:
            return *v.AsBool();
        case JsonValue::Type::Integer:
            return *v.AsInteger();
        case JsonValue::Type::Real: {
            const double d = *v.AsNumber();
            return std::isfinite(d) ? Json(d) : Json(nullptr);
        }
        case JsonValue::Type::String:
            return *v.AsString();
        case JsonValue::Type::Array: {
            Json a = Json::array();
            for (const JsonValue& e : v.Items()) a.push_back(ToLibrary(e));
            return a;
        }
        case JsonValue::Type::Object: {
            Json o = Json::object();
            for (const JsonValue::Member& m : v.Members()) o[m.key] = ToLibrary(m.value);
            return o;
        }
    }
    return nullptr;
}

}  // namespace

JsonValue JsonValue::Boolean(bool value) {
    JsonValue v;
    v.type_ = Type::Boolean;
    v.boolean_ = value;
    return v;
}

JsonValue JsonValue::Integer(int64_t value) {
    JsonValue v;
    v.type_ = Type::Integer;
    v.integer_ = value;
    return v;
}

JsonValue JsonValue::Real(double value) {
    JsonValue v;
    v.type_ = Type::Real;
    v.real_ = value;
    return v;
}

JsonValue JsonValue::String(std::string value) {
    JsonValue v;
    v.type_ = Type::String;
    v.text_ = std::move(value);
    return v;
}

JsonValue JsonValue::Array() {
    JsonValue v;
    v.type_ = Type::Array;
    return v;
}

JsonValue JsonValue::Object() {
    JsonValue v;
    v.type_ = Type::Object;
    return v;
}

const char* JsonValue::TypeName(Type type) {
    switch (type) {
        case Type::Null:
            return "null";
        case Type::Boolean:
            return "boolean";
        case Type::Integer:
            return "integer";
        case Type::Real:
            return "number";
        case Type::String:
            return "string";
        case Type::Array:
            return "array";
        case Type::Object:
            return "object";
    }
    return "?";
}

std::optional<bool> JsonValue::AsBool() const {
    if (type_ != Type::Boolean) return std::nullopt;
    return boolean_;
}

std::optional<int64_t> JsonValue::AsInteger() const {
    if (type_ != Type::Integer) return std::nullopt;
    return integer_;
}

std::optional<double> JsonValue::AsNumber() const {
    if (type_ == Type::Integer) return double(integer_);
    if (type_ == Type::Real) return real_;
    return std::nullopt;
}

const std::string* JsonValue::AsString() const {
    return type_ == Type::String ? &text_ : nullptr;
}

void JsonValue::Append(JsonValue value) {
    if (type_ == Type::Null) type_ = Type::Array;
    if (type_ != Type::Array) return;
    items_.push_back(std::move(value));
}

const JsonValue* JsonValue::Find(std::string_view key) const {
    for (auto it = members_.rbegin(); it != members_.rend(); ++it)
        if (it->key == key) return &it->value;
    return nullptr;
}

void JsonValue::Set(std::string key, JsonValue value) {
    if (type_ == Type::Null) type_ = Type::Object;
    if (type_ != Type::Object) return;
    for (auto it = members_.rbegin(); it != members_.rend(); ++it) {
        if (it->key == key) {
            it->value = std::move(value);
            return;
        }
    }
    members_.push_back({std::move(key), std::move(value)});
}

std::optional<JsonValue> JsonValue::Parse(std::string_view text, std::string& error) {
    error.clear();
    JsonBuilder builder(error);
    const bool ok = Json::sax_parse(text.begin(), text.end(), &builder);
    if (!ok) {
        if (error.empty()) error = "not valid JSON";
        return std::nullopt;
    }
    return builder.TakeRoot();
}

std::string JsonValue::Dump(int indent) const {
    return ToLibrary(*this).dump(indent, ' ', false, Json::error_handler_t::replace);
}

bool JsonValue::operator==(const JsonValue& other) const {
    if (type_ != other.type_) return false;
    switch (type_) {
        case Type::Null:
            return true;
        case Type::Boolean:
            return boolean_ == other.boolean_;
        case Type::Integer:
            return integer_ == other.integer_;
        case Type::Real:
            return real_ == other.real_;
        case Type::String:
            return text_ == other.text_;
        case Type::Array:
            return items_ == other.items_;
        case Type::Object:
            return members_ == other.members_;
    }
    return false;
}

}  // namespace qm
