/*
 * Pins down what the JSON reader accepts beyond the standard, what it refuses and what it
 * preserves. Single-quoted texts, unquoted member names and unknown escapes are accepted, and
 * input is read as GBK, where a trail byte may look like a backslash or a brace. parse returns an
 * optional that is empty for rejected input, so the tests assert on it before using the value.
 * Results are compared through describe(), which shows insertion order and number lexemes; the
 * last two tests send values through the writers and back.
 */
#include "json/reader.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "json/writer.h"
#include "json_test_support.h"
#include "platform/encoding.h"
#include "platform/size_limits.h"

namespace vusk::json {
namespace {

using test::describe;

// GBK characters whose trail byte is markup: 0x95 0x5C and 0x81 0x5C end in
// "\", 0x81 0x7D in "}".
const std::string kTrailBackslash = "\x95\x5C";
const std::string kTrailBackslash2 = "\x81\x5C";
const std::string kTrailBrace = "\x81\x7D";

struct LenientCase {
    const char* label;
    std::string input;
    std::string expected;  // describe() of the result
};

class LenientInput : public ::testing::TestWithParam<LenientCase> {};

TEST_P(LenientInput, ReadsAsExpected) {
    const LenientCase& c = GetParam();
    std::optional<Value> value = parse(c.input);
    ASSERT_TRUE(value) << c.input;
    EXPECT_EQ(describe(*value), c.expected);
}

// The expected texts mark a Double with a trailing d. An integer too large for 64 bits becomes a
// Double but keeps its digits, while the lowest 64-bit value stays an Integer. A surrogate pair
// collapses into one "?", and after a lone high surrogate the next escape is still read by itself,
// giving "?A". A backslash before a letter that forms no escape is kept, as in c:\windows. A
// repeated name takes the last value at its first position.
INSTANTIATE_TEST_SUITE_P(
    Reader, LenientInput,
    ::testing::Values(
        LenientCase{"envelope",
                    "{functionname:'bizbuss',params:{hid:'H001|KEY',biztype:'J1',ip:'10.0.0.1',"
                    "indata:'<?xml version=\"1.0\"?><DATA/>',auth:''}}",
                    "{functionname:\"bizbuss\",params:{hid:\"H001|KEY\",biztype:\"J1\",ip:\"10.0.0.1\","
                    "indata:\"<?xml version=\"1.0\"?><DATA/>\",auth:\"\"}}"},
        LenientCase{"standard", " {\"a\" : [1, -2.5e+3, true, false, null, {}, []]}\r\n\t",
                    "{a:[#1,#-2.5e+3d,true,false,null,{},[]]}"},
        LenientCase{"numbers keep lexeme", "[0,-0,1.50,1E5,12345678901234567890,-9223372036854775808]",
                    "[#0,#-0,#1.50d,#1E5d,#12345678901234567890d,#-9223372036854775808]"},
        LenientCase{"unquoted key chars", "{_a$1:1,'b c':2,\"d\":3}", "{_a$1:#1,b c:#2,d:#3}"},
        LenientCase{"top-level scalar", "  'x'  ", "\"x\""},
        LenientCase{"escapes", R"(["\"\\\/\b\f\n\r\t", '\'"', "\u0041\u4e2d"])",
                    "[\"\"\\/\b\f\n\r\t\",\"'\"\",\"A\xD6\xD0\"]"},
        LenientCase{"NUL escape", R"(["a\u0000b"])", std::string("[\"a\0b\"]", 7)},
        LenientCase{"surrogates", R"(["\ud83d\ude00", "\ud800x", "\udc00", "\ud800\u0041"])",
                    "[\"?\",\"?x\",\"?\",\"?A\"]"},
        LenientCase{"unknown escape kept", R"({path:'c:\windows\x.txt'})", R"({path:"c:\windows\x.txt"})"},
        LenientCase{"GBK trail backslash, double quotes", "[\"" + kTrailBackslash + "\",\"" + kTrailBackslash2 + "a\"]",
                    "[\"" + kTrailBackslash + "\",\"" + kTrailBackslash2 + "a\"]"},
        LenientCase{"GBK trail backslash, single quotes", "['" + kTrailBackslash + "']",
                    "[\"" + kTrailBackslash + "\"]"},
        LenientCase{"GBK in unquoted keys", "{" + kTrailBackslash + ":1," + kTrailBrace + ":2}",
                    "{" + kTrailBackslash + ":#1," + kTrailBrace + ":#2}"},
        LenientCase{"GBK before an escape", "[\"" + kTrailBackslash + "\\\"\"]", "[\"" + kTrailBackslash + "\"\"]"},
        LenientCase{"raw control bytes kept", "[\"a\tb\x01\"]", "[\"a\tb\x01\"]"},
        LenientCase{"duplicate keeps first place", "{a:1,b:2,a:3}", "{a:#3,b:#2}"}),
    [](const auto& info) {
        // GoogleTest allows only letters, digits and underscores here and needs unique names, so
        // labels must still differ once their other characters are replaced: "GBK trail backslash,
        // single quotes" becomes GBK_trail_backslash__single_quotes.
        std::string name = info.param.label;
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        return name;
    });

TEST(Reader, RejectsWhatIsNotJson) {
    // The leniency ends at quotes, names and escapes. Trailing commas, missing values, capitalised
    // literals, leading zeros, incomplete fractions or exponents, mismatched quotes and anything
    // but blanks after the first value are refused.
    const char* rejects[] = {
        "", "   ", "{", "{a:1", "{a:1,}", "[1,]", "[1 2]", "{'a' 1}", "{:1}", "{a b:1}", "{a:}", "tru", "nul",
        "True", "01", "1.", ".5", "-", "+1", "1e", "1e+", "\"abc", "'abc\"", "\"\\", "\"\\u12G4\"", "\"\\u12\"",
        "{a:1} x", "[1] [2]", "{a:1}}", "abc", "{a:'x'y}", "\xD6\xD0",
    };
    for (const char* input : rejects) EXPECT_FALSE(parse(input)) << '"' << input << '"';
}

TEST(Reader, NestingIsBounded) {
    // Every bracket is closed, so the two calls at the limit differ in depth alone and not in
    // being well formed.
    auto nested = [](int depth) { return std::string(depth, '[') + std::string(depth, ']'); };
    EXPECT_TRUE(parse(nested(limits::kJsonNestingDepth)));
    EXPECT_FALSE(parse(nested(limits::kJsonNestingDepth + 1)));
    // Unclosed, so the result would be false in any case. What counts is that the call returns: a
    // recursive reader without a depth limit would exhaust the stack on a million levels.
    EXPECT_FALSE(parse(std::string(1'000'000, '[')));
    std::string objects;
    for (int i = 0; i < 200'000; ++i) objects += "{a:";
    EXPECT_FALSE(parse(objects));
}

TEST(Reader, LargeObjectWithRepeatedNames) {
    std::string text = "{";
    // Each of the forty members ends in a comma, which is why the next line must start with
    // another member.
    for (int i = 0; i < 40; ++i) text += "k" + std::to_string(i) + ":" + std::to_string(i) + ",";
    text += "k0:'first again',k39:'last again',k17:null}";
    std::optional<Value> value = parse(text);
    ASSERT_TRUE(value);
    // 43 members were written, but the three repeats replace values instead of adding places.
    ASSERT_EQ(value->size(), 40u);
    EXPECT_EQ(value->members()[0].name, "k0");
    EXPECT_EQ(value->members()[0].value.asString(), "first again");
    EXPECT_TRUE(value->members()[17].value.isNull());
    EXPECT_EQ(value->members()[39].value.asString(), "last again");
    EXPECT_EQ(value->textOf("k38"), "38");
}

TEST(Reader, NumberValues) {
    std::optional<Value> value = parse("[42,-7,2.5,12345678901234567890,1e999,-1e999,1e-999,0.0000e-400]");
    ASSERT_TRUE(value);
    EXPECT_EQ(value->at(0).asInteger(), 42);
    EXPECT_EQ(value->at(1).asInteger(), -7);
    EXPECT_EQ(value->at(2).asDouble(), 2.5);
    EXPECT_EQ(value->at(3).asDouble(), 12345678901234567890.0);
    // Overflow gives infinity with the sign of the number, and underflow gives zero; neither makes
    // the text invalid.
    EXPECT_EQ(value->at(4).asDouble(), HUGE_VAL);
    EXPECT_EQ(value->at(5).asDouble(), -HUGE_VAL);
    EXPECT_EQ(value->at(6).asDouble(), 0.0);
    EXPECT_EQ(value->at(7).asDouble(), 0.0);
}

// The upload service's answer: code, data and error read as texts whatever
// their JSON kind.
TEST(Reader, UploadAnswerFieldsAsText) {
    std::optional<Value> stored = parse(R"({"code":200,"data":"http://h/f/1.jpg","error":null})");
    ASSERT_TRUE(stored && stored->isObject());
    EXPECT_EQ(stored->textOf("code"), "200");
    EXPECT_EQ(stored->textOf("data"), "http://h/f/1.jpg");
    // Null and a missing member both read as an empty text, so textOf cannot tell them apart.
    EXPECT_EQ(stored->textOf("error"), "");

    std::optional<Value> refused = parse(R"({"code":"500","error":"disk full"})");
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->textOf("code"), "500");
    EXPECT_EQ(refused->textOf("data"), "");
    EXPECT_EQ(refused->textOf("error"), "disk full");
}

// What the writer produces reads back to the same value, GBK included.
TEST(Reader, ReadsBackWhatTheWritersWrite) {
    Value doc = Value::object();
    // A trail byte 0x5C stands directly before a quote that needs an escape, followed by a real
    // backslash and a NUL. The NUL is added as a one-character string because a "\0" literal would
    // append nothing.
    doc.set("name", Value(VUSK_GBK("张三") + kTrailBackslash + "\"q\"\\" + std::string(1, '\0')));
    // set returns a reference to the stored member, so push changes the array inside doc and not a
    // copy.
    doc.set(kTrailBackslash, Value::array()).push(Value(1.25));
    doc.set("nested", Value::object()).set("n", Value(-12));
    for (const std::string& text : {writeCompact(doc), writeIndented(doc, 3)}) {
        std::optional<Value> back = parse(text);
        ASSERT_TRUE(back) << text;
        // doc and back hold their members in different insertion orders. The compact writer sorts
        // by name hash, which makes the two texts comparable.
        EXPECT_EQ(writeCompact(*back), writeCompact(doc));
        EXPECT_EQ(back->textOf("name"), doc.textOf("name"));
    }
}

// Found by the fuzzer: a single-quoted text holding a GBK lead byte without
// its trail byte right before a double quote. Written, the quote's escape
// became that lead byte's trail and the text no longer read back.
TEST(Reader, FuzzLoneLeadByteBeforeQuoteReadsBack) {
    // The literals are cut into pieces because a \x escape takes every hex digit that follows:
    // "\x22" "1.0" in one piece would start with \x221.
    const std::string inputs[] = {
        "['d\xC4\"\xD0']",
        std::string("{\x80" "nuftiqrams:{hil:'H001',biztype:' versi[on=\x22" "1.0\x22" " en\x22" ":\xFF" "\xFF" "\xFF" "\xFF" "\x22" "\xC4" "\xD0" "\x22" ",\x22" "diagnol version=\x22" "1.0\x22" " en\x22" "\x22" ":\x22" "d\xC4" "\x22" "\xD0" ",iagnoses\x22" ":[{\x22" "di\xED" "\x85" "/></DATA>',auh:''}}"),
    };
    for (const std::string& input : inputs) {
        std::optional<Value> value = parse(input);
        ASSERT_TRUE(value);
        // Writing may already replace a lone lead byte with "?", so the check is that a second
        // round changes nothing more, not that the input returns.
        std::optional<Value> back = parse(writeCompact(*value));
        ASSERT_TRUE(back) << writeCompact(*value);
        EXPECT_EQ(writeCompact(*back), writeCompact(*value));
    }
    // 0xC4 stands before the escaped quote and becomes "?". 0xD0 has no escape after it and stays.
    EXPECT_EQ(writeCompact(*parse("['d\xC4\"\xD0']")), "[\"d?\\\"\xD0\"]");
}

}  // namespace
}  // namespace vusk::json
