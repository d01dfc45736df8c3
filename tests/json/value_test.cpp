/*
 * Fixes the contract of the JSON value type: which kind a constructor picks, how a value reads as
 * text, and what happens when the kind is wrong. textOf converts any kind and gives an empty text
 * when nothing is found, whereas the typed accessors, set, push and at throw Error. Objects keep
 * insertion order, and copies share nothing.
 */
#include "json/value.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "json/reader.h"
#include "platform/error.h"

namespace vusk::json {
namespace {

TEST(Value, TextOfEveryKind) {
    std::optional<Value> params =
        parse("{hid:'H1',n:12,d:1.50,big:1e400,t:true,f:false,z:null,a:[1,'x'],o:{k:'v'},e:''}");
    ASSERT_TRUE(params);
    // Numbers give their text as written: 1.50 keeps its zero and 1e400 survives although no
    // double can hold it. Names are case-sensitive, so "HID" finds nothing.
    const struct {
        const char* key;
        const char* text;
    } cases[] = {
        {"hid", "H1"}, {"n", "12"}, {"d", "1.50"}, {"big", "1e400"}, {"t", "true"},  {"f", "false"},
        {"z", ""},     {"a", "[1,\"x\"]"},      {"o", "{\"k\":\"v\"}"}, {"e", ""},    {"missing", ""}, {"HID", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(params->textOf(c.key), c.text) << c.key;
    // textOf of something that is not an object finds nothing.
    EXPECT_EQ(params->find("a")->textOf("0"), "");
    EXPECT_EQ(Value("text").textOf("x"), "");
}

TEST(Value, ConstructorsPickTheRightKind) {
    // A string literal converts to bool more readily than to a string class, so without a
    // constructor of its own it would become true.
    EXPECT_TRUE(Value("x").isString());  // not bool
    EXPECT_TRUE(Value(std::string_view("x")).isString());
    EXPECT_TRUE(Value(true).isBool());
    EXPECT_TRUE(Value().isNull());
    EXPECT_TRUE(Value(nullptr).isNull());
    EXPECT_EQ(Value(7).asInteger(), 7);
    EXPECT_EQ(Value(std::int64_t{-5}).asText(), "-5");
    EXPECT_EQ(Value(std::numeric_limits<std::int64_t>::min()).asText(), "-9223372036854775808");
    // Too large for a signed 64-bit integer, so the kind is Double, yet the text keeps all twenty
    // digits instead of a rounded value.
    const Value huge(std::numeric_limits<std::uint64_t>::max());
    EXPECT_TRUE(huge.isDouble());
    EXPECT_EQ(huge.asText(), "18446744073709551615");
    EXPECT_EQ(Value(0.1).asText(), "0.1");
    EXPECT_EQ(Value(2.5).asDouble(), 2.5);
    EXPECT_EQ(Value(3).asDouble(), 3.0);
}

TEST(Value, SetReplacesInPlaceAndFindIsExact) {
    Value object = Value::object();
    object.set("a", Value(1));
    object.set("b", Value(2));
    object.set("a", Value("again"));
    ASSERT_EQ(object.size(), 2u);
    EXPECT_EQ(object.members()[0].name, "a");
    EXPECT_EQ(object.members()[0].value.asString(), "again");
    EXPECT_EQ(object.find("A"), nullptr);
    ASSERT_NE(object.find("b"), nullptr);
}

TEST(Value, WrongKindIsAnError) {
    Value text("x");
    EXPECT_THROW(text.asBool(), Error);
    EXPECT_THROW(text.asInteger(), Error);
    EXPECT_THROW(text.asDouble(), Error);
    EXPECT_THROW(Value(1).asString(), Error);
    // Integers can be read as doubles, but a fraction is never truncated to an integer.
    EXPECT_THROW(Value(1.5).asInteger(), Error);
    EXPECT_THROW(text.set("k", Value()), Error);
    EXPECT_THROW(text.push(Value()), Error);
    EXPECT_THROW(text.at(0), Error);
    Value array = Value::array();
    array.push(Value(1));
    EXPECT_EQ(array.at(0).asInteger(), 1);
    EXPECT_THROW(array.at(1), Error);
    // size and members are the exceptions: on a scalar they report emptiness and do not throw.
    EXPECT_EQ(text.size(), 0u);
    EXPECT_TRUE(text.members().empty());
}

TEST(Value, CopiesAreIndependent) {
    Value original = Value::object();
    original.set("list", Value::array()).push(Value("a"));
    Value copy = original;
    // Changes a nested array, which a copy sharing its children would show in the original as
    // well.
    copy.find("list")->push(Value("b"));
    copy.set("extra", Value(true));
    EXPECT_EQ(original.find("list")->size(), 1u);
    EXPECT_EQ(original.find("extra"), nullptr);
    Value moved = std::move(copy);
    EXPECT_EQ(moved.find("list")->size(), 2u);
}

}  // namespace
}  // namespace vusk::json
