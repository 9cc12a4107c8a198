#pragma once
// A JSON document for code that may not see the parser library: parse, typed access,
// building and writing. Object members keep the order they were written or set in.
// Parsing takes untrusted text: nesting is capped, so a hostile file cannot exhaust the
// stack, and a refused text says where and why.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qm {

class JsonValue {
public:
    enum class Type : uint8_t { Null, Boolean, Integer, Real, String, Array, Object };
    struct Member;

    JsonValue() = default;  // null
    static JsonValue Boolean(bool value);
    static JsonValue Integer(int64_t value);
    static JsonValue Real(double value);
    static JsonValue String(std::string value);
    static JsonValue Array();
    static JsonValue Object();

    Type GetType() const { return type_; }
    bool IsNull() const { return type_ == Type::Null; }
    bool IsArray() const { return type_ == Type::Array; }
    bool IsObject() const { return type_ == Type::Object; }
    // "null", "boolean", "integer", "number", "string", "array", "object".
    static const char* TypeName(Type type);

    // The value when it has that type, else none. AsNumber takes integers too.
    std::optional<bool> AsBool() const;
    std::optional<int64_t> AsInteger() const;
    std::optional<double> AsNumber() const;
    const std::string* AsString() const;

    // Array elements; empty for anything else. Append turns a null into an array first.
    const std::vector<JsonValue>& Items() const { return items_; }
    void Append(JsonValue value);

    // Object members in order; empty for anything else. Find returns the last member of
    // that name (a repeated key reads as its last value), Set replaces it or appends, and
    // turns a null into an object first.
    const std::vector<Member>& Members() const { return members_; }
    const JsonValue* Find(std::string_view key) const;
    void Set(std::string key, JsonValue value);

    // None (and error set, with the line and column) when the text is not one JSON value.
    static std::optional<JsonValue> Parse(std::string_view text, std::string& error);
    // Compact with indent < 0, else one member or element a line, indented that many spaces.
    // Invalid UTF-8 in texts is written as U+FFFD; non-finite numbers as null.
    std::string Dump(int indent = -1) const;

    bool operator==(const JsonValue& other) const;

    static constexpr int kMaxDepth = 128;

private:
    friend class JsonBuilder;
    Type type_ = Type::Null;
    bool boolean_ = false;
    int64_t integer_ = 0;
    double real_ = 0;
    std::string text_;
    std::vector<JsonValue> items_;
    std::vector<Member> members_;
};

struct JsonValue::Member {
    std::string key;
    JsonValue value;
    bool operator==(const Member&) const = default;
};

}  // namespace qm
