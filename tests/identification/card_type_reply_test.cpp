#include "identification/card_type_reply.h"

#include <gtest/gtest.h>

#include "identification/treatment_fixtures.h"

namespace vusk::identification {
namespace {

using test::gbk;

TEST(CardTypeCallers, MatchesTrimmedCodesExactly) {
    struct Case {
        const char* list;
        const char* caller;
        bool listed;
    } cases[] = {
        {"HIS1,HIS2", "HIS2", true}, {" HIS1 , HIS2 ", "HIS1", true}, {"HIS1,,", "HIS1", true},
        {"HIS1", "his1", false},     {"HIS1", "HIS", false},          {"HIS1,", "", false},
        {"", "", false},             {",,", "", false},               {"A B", "A B", true},
    };
    for (const auto& c : cases) EXPECT_EQ(isListedCaller(c.list, c.caller), c.listed) << c.list << "/" << c.caller;
}

TEST(CardTypeReply, CompactsBlanksAndLineFeedsAndInsertsAfterTheFirstBodyHead) {
    const std::string head = "<DATA><HEAD><ErrCode>0</ErrCode></HEAD><MSG><HEAD>";
    struct Case {
        std::string reply;
        std::string dklx;
        std::string result;
    } cases[] = {
        // odd runs become one blank, even runs vanish, in values too
        {head + "<RYXM>A   B  C D</RYXM></HEAD></MSG></DATA>", "1",
         head + "<DKLX>1</DKLX><RYXM>A BC D</RYXM></HEAD></MSG></DATA>"},
        // six, seven, eight blanks
        {head + "<X>a      b       c        d</X>", "1", head + "<DKLX>1</DKLX><X>ab cd</X>"},
        // LF removed (joining the blanks around it), CR kept
        {" \r\n" + head + "<X>a \n b\r\nc</X>\r\n ", "5", head + "<DKLX>5</DKLX><X>ab\rc</X>"},
        // only the first marker; an empty card type still inserts the element
        {head + "</HEAD></MSG><MSG><HEAD>", "", head + "<DKLX></DKLX></HEAD></MSG><MSG><HEAD>"},
        // the marker is found only after the line feeds are gone
        {"<DATA><MSG>\n<HEAD></HEAD></MSG></DATA>", "4", "<DATA><MSG><HEAD><DKLX>4</DKLX></HEAD></MSG></DATA>"},
        // GBK trail bytes "|" and "\" pass untouched
        {head + gbk("<RYXM>陈東瑋 乗</RYXM>"), "1", head + "<DKLX>1</DKLX>" + gbk("<RYXM>陈東瑋 乗</RYXM>")},
        // no body head: unchanged, blanks included
        {"  <DATA><HEAD>  </HEAD></DATA>\n", "1", "  <DATA><HEAD>  </HEAD></DATA>\n"},
        {"", "1", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(insertCardType(c.reply, c.dklx), c.result) << c.reply;
}

}  // namespace
}  // namespace vusk::identification
