/*
 * Checks the exact bytes the JSON writers produce. Members come out ordered by a hash of their
 * names, not by insertion or alphabet, and names with equal hashes keep insertion order.
 * writtenOrder observes this by writing an object and reading it back, which relies on the reader
 * keeping text order; expectHashOrder repeats it for several insertion orders. The remaining tests
 * cover escaping of GBK texts, number forms and layout.
 */
#include "json/writer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "json/reader.h"
#include "platform/encoding.h"

namespace vusk::json {
namespace {

// The names of the object's members as the compact writer orders them.
std::vector<std::string> writtenOrder(std::vector<std::string> names) {
    // The names must be distinct, because set would fold repeated ones into a single member.
    Value object = Value::object();
    for (const std::string& name : names) object.set(name, Value(""));
    std::optional<Value> back = parse(writeCompact(object));  // the reader keeps text order
    std::vector<std::string> order;
    for (const Member& member : back->members()) order.push_back(member.name);
    return order;
}

// Every insertion order gives the same written order: that of the list.
void expectHashOrder(const std::vector<std::string>& expected) {
    // Feeds the same names in three orders: as listed, reversed and sorted. The names must have
    // different hashes, since a tie follows insertion order and would make the three results
    // differ.
    std::vector<std::string> reversed(expected.rbegin(), expected.rend());
    std::vector<std::string> sorted = expected;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(writtenOrder(expected), expected);
    EXPECT_EQ(writtenOrder(reversed), expected);
    EXPECT_EQ(writtenOrder(sorted), expected);
}

TEST(Writer, HashRule) {
    EXPECT_EQ(memberNameHash(""), 0u);
    EXPECT_EQ(memberNameHash("a"), 0x9E370001u + 'a');
    // Each code unit does hash = hash * 129 + unit + 0x9E370001, starting from 0. The arithmetic
    // is unsigned and wraps around, here already at the second character.
    EXPECT_EQ(memberNameHash("ab"), (0x9E370001u + 'a') * 129u + 'b' + 0x9E370001u);
    // A GBK name counts its UTF-16 code units: "中" is U+4E2D.
    EXPECT_EQ(memberNameHash("\xD6\xD0"), 0x9E370001u + 0x4E2Du);
}

TEST(Writer, ClientInfoOrder) { expectHashOrder({"exesize", "exename", "dllver", "bussid", "ip", "seed"}); }

TEST(Writer, AuditDocumentOrder) {
    expectHashOrder({"public_type", "auth_token", "content", "org_code"});
    expectHashOrder({"sex", "doctor_advice_no", "in_hosp_date", "diagnoses", "operate_mac", "doctor_name",
                     "doctor_code", "operate_ip", "insurance_type", "operate_time", "patient_name", "advice_details",
                     "tran_serial_no", "medical_dept_name", "medical_dept_code", "visit_no", "operate_person_name",
                     "operate_person_code", "birth_date", "medicine_type", "visit_type", "operate_machine_code",
                     "card_no"});
    expectHashOrder({"diagnose_desc", "diagnose_code", "diagnose_no"});
    expectHashOrder({"hospital_code", "deliver_way", "amount", "dose_unit", "single_dose_number", "use_day",
                     "project_name", "project_code", "take_frequence", "medical_number", "price", "item_tag"});
}

TEST(Writer, EqualHashesKeepInsertionOrder) {
    // "b一" and "a亁" collide: (98 - 97) * 129 == 0x4E81 - 0x4E00.
    const std::string first = "b" + VUSK_GBK("一"), second = "a" + VUSK_GBK("亁");
    // Without a real collision the two checks below would say nothing about ties.
    ASSERT_EQ(memberNameHash(first), memberNameHash(second));
    EXPECT_EQ(writtenOrder({first, second}), (std::vector<std::string>{first, second}));
    EXPECT_EQ(writtenOrder({second, first}), (std::vector<std::string>{second, first}));
}

TEST(Writer, EscapesOnlyQuoteBackslashAndNul) {
    const struct {
        std::string text;
        std::string written;
    } cases[] = {
        {"a\"b", R"("a\"b")"},
        {"a\\b", R"("a\\b")"},
        {std::string("a\0b", 3), R"("a\u0000b")"},
        {"http://h/x\n\t\r\x01\x7F'", "\"http://h/x\n\t\r\x01\x7F'\""},
        // GBK characters stay whole: their trail byte "\" is not escaped.
        {"\x95\x5C\x81\x5C", "\"\x95\x5C\x81\x5C\""},
        {VUSK_GBK("男") + "\\", "\"" + VUSK_GBK("男") + "\\\\\""},
        // A lead byte with no trail byte stays, unless an escape follows it:
        // read back it would take that escape's backslash as its trail.
        {"\x95!", "\"\x95!\""},
        {"\x95\"", "\"?\\\"\""},
        {std::string("\xFE\0", 2), "\"?\\u0000\""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(writeCompact(Value(c.text)), c.written);
        Value object = Value::object();
        // Names follow the same escaping rules as texts, so every case runs once as a value and
        // once as a member name.
        object.set(c.text, Value(1));
        EXPECT_EQ(writeCompact(object), "{" + c.written + ":1}");
    }
}

TEST(Writer, Numbers) {
    Value list = Value::array();
    // NaN and infinity have no JSON form and are written as null.
    for (Value v : {Value(0), Value(-42), Value(std::numeric_limits<std::int64_t>::min()), Value(0.1), Value(2.5),
                    Value(1e300), Value(-1.0 / 3), Value(std::nan("")), Value(HUGE_VAL)})
        list.push(std::move(v));
    list.push(*parse("1.50e+01"));
    // Reads as infinity too, but a parsed number is written with its original lexeme, so it does
    // not turn into null.
    list.push(*parse("1e999"));
    EXPECT_EQ(writeCompact(list),
              "[0,-42,-9223372036854775808,0.1,2.5,1e+300,-0.3333333333333333,null,null,1.50e+01,1e999]");
    // The sixteen digits written are enough to get exactly the same double back.
    EXPECT_EQ(parse(writeCompact(Value(-1.0 / 3)))->asDouble(), -1.0 / 3);
}

TEST(Writer, CompactHasNoBlanks) {
    std::optional<Value> doc = parse("{ a : [ 1 , { } , [ ] , null , true ] , b : { c : 'd' } }");
    ASSERT_TRUE(doc);
    // a was inserted first, but the hash order puts b in front.
    EXPECT_EQ(writeCompact(*doc), R"({"b":{"c":"d"},"a":[1,{},[],null,true]})");
}

TEST(Writer, Indented) {
    std::optional<Value> doc = parse("{b:{c:'d',e:[]},a:[1,{}]}");
    ASSERT_TRUE(doc);
    // Two blanks per level is the default. Members follow the same hash order as in the compact
    // form, with e before c, and empty arrays and objects stay on one line.
    EXPECT_EQ(writeIndented(*doc),
              "{\n"
              "  \"b\": {\n"
              "    \"e\": [],\n"
              "    \"c\": \"d\"\n"
              "  },\n"
              "  \"a\": [\n"
              "    1,\n"
              "    {}\n"
              "  ]\n"
              "}");
    // A width of 0 removes the indentation but not the line breaks.
    EXPECT_EQ(writeIndented(*parse("[1]"), 0), "[\n1\n]");
    EXPECT_EQ(writeIndented(Value("x")), "\"x\"");
}

}  // namespace
}  // namespace vusk::json
