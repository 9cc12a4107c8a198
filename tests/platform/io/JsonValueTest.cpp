#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "platform/io/JsonValue.h"

namespace qm {
namespace {

TEST(JsonValueTest, ParsesAndWritesBackInTheOrderWritten) {
    const std::string text = R"({"z": [1, -2.5, true, null, "t\u00e9"], "a": {"n": 9223372036854775807}})";
    std::string error;
    auto v = JsonValue::Parse(text, error);
    ASSERT_TRUE(v) << error;
    ASSERT_EQ(v->Members().size(), 2u);
    EXPECT_EQ(v->Members()[0].key, "z");  // not sorted
    const JsonValue& z = *v->Find("z");
    ASSERT_EQ(z.Items().size(), 5u);
    EXPECT_EQ(z.Items()[0].AsInteger(), 1);
    EXPECT_EQ(z.Items()[1].AsNumber(), -2.5);
    EXPECT_FALSE(z.Items()[1].AsInteger());  // a real is no integer
    EXPECT_EQ(z.Items()[2].AsBool(), true);
    EXPECT_TRUE(z.Items()[3].IsNull());
    EXPECT_EQ(*z.Items()[4].AsString(), "t\xC3\xA9");
    EXPECT_EQ(v->Find("a")->Find("n")->AsInteger(), INT64_MAX);
    EXPECT_EQ(v->Dump(), R"({"z":[1,-2.5,true,null,"té"],"a":{"n":9223372036854775807}})");
    auto again = JsonValue::Parse(v->Dump(4), error);
    ASSERT_TRUE(again) << error;
    EXPECT_EQ(*again, *v);
}

TEST(JsonValueTest, BuildsAndIndents) {
    JsonValue o;
    o.Set("b", JsonValue::Boolean(false));
    o.Set("list", JsonValue::Array());
    o.Set("b", JsonValue::Integer(3));  // replaced in place
    JsonValue list;
    list.Append(JsonValue::String("x\xFF"));  // not UTF-8: written as U+FFFD
    list.Append(JsonValue::Real(std::numeric_limits<double>::infinity()));
    o.Set("list", std::move(list));
    EXPECT_EQ(o.Dump(2), "{\n  \"b\": 3,\n  \"list\": [\n    \"x\xEF\xBF\xBD\",\n    null\n  ]\n}");
}

TEST(JsonValueTest, RefusesWhatIsNotOneValueAndSaysWhere) {
    const std::string deep(100000, '[');
    struct Case {
        std::string text;
        const char* says;
    };
    const Case cases[] = {
        {"", "unexpected end of input"},
        {"{\"a\": 1", "unexpected end of input"},
        {"{\"a\": 1} x", "line 1, column 10"},
        {"{'a': 1}", "invalid literal"},
        {"[1,]", "unexpected ']'"},
        {"\"\xC3\x28\"", "invalid string"},
        {deep, "nested deeper than 128 levels"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(JsonValue::Parse(c.text, error)) << c.text.substr(0, 20);
        EXPECT_NE(error.find(c.says), std::string::npos) << c.text.substr(0, 20) << ": " << error;
    }
}

TEST(JsonValueTest, ARepeatedKeyReadsAsItsLastValue) {
    std::string error;
    auto v = JsonValue::Parse(R"({"k": 1, "k": 2})", error);
    ASSERT_TRUE(v) << error;
    EXPECT_EQ(v->Find("k")->AsInteger(), 2);
    EXPECT_EQ(v->Find("missing"), nullptr);
    EXPECT_EQ(JsonValue::Integer(1).Find("k"), nullptr);  // not an object
}

}  // namespace
}  // namespace qm
