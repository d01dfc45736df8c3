/*
 * Checks how the bar-separated answer of a card driver becomes a TCardOut record. The answer
 * helper builds a well-formed text around a chosen number and name, and the tests compare the
 * filled fields. They also pin that bars and the letter M are recognised as whole GBK characters,
 * and that an answer with too few items throws before the record is touched.
 */
#include "identification/card_answer.h"

#include <gtest/gtest.h>

#include "platform/encoding.h"
#include "platform/error.h"

namespace vusk::identification {
namespace {

// Items 0-10 of a driver answer for a card of region 440100.
std::string answer(const std::string& id, const std::string& name, const std::string& tail = "|") {
    // The tail decides how item 10 ends: with a closing bar, or at the end of the text when it is
    // empty.
    return "440100|" + id + "|C1234567|ID99|" + name + "|RESET|3.00|20200101|20300101|T1|D1" + tail;
}

TEST(ParseCardAnswer, FillsTheRecordFromElevenItems) {
    TCardOut card;
    card.DKLX = "1";
    ParseCardAnswer(answer("44010619800215004X", VUSK_GBK("张三")), card);
    EXPECT_EQ(card.Code, 1);
    EXPECT_EQ(card.TCDQDM, "440100");
    EXPECT_EQ(card.SFZH, "44010619800215004X");
    EXPECT_EQ(card.SBKH, "C1234567");
    // SBKID is composed, not copied: items 3, 6, 0 and 5 in that order, each followed by a bar.
    EXPECT_EQ(card.SBKID, "ID99|3.00|440100|RESET|");
    EXPECT_EQ(card.RYXM, VUSK_GBK("张三"));
    EXPECT_EQ(card.KFWXX, "RESET");
    EXPECT_EQ(card.GFBB, "3.00");
    EXPECT_EQ(card.FKRQ, "20200101");
    EXPECT_EQ(card.KYXQ, "20300101");
    EXPECT_EQ(card.ZDJBH, "T1");
    EXPECT_EQ(card.ZDSBH, "D1");
    EXPECT_EQ(card.CSRQ, "19800215");
    // Character 17 of the number is 4, an even digit, which goes with code 2.
    EXPECT_EQ(card.RYXB, "2");
    EXPECT_EQ(card.DKLX, "1");  // not the parser's business
}

TEST(ParseCardAnswer, SplitsGbkAwareAndCutsTheIdentityNumberAtItsFirstM) {
    struct Case {
        std::string id, name, tail;
        std::string sfzh, ryxm, csrq, ryxb;
    };
    // The name bytes AB 7C and AC 7C are two GBK characters whose second byte equals the bar; a
    // bytewise split would break the name and shift the items after it. The identity number keeps
    // what follows from its first M onwards, so 99M12345 becomes M12345.
    const Case cases[] = {
        {"44010619800215004X", "\xAB\x7C\xAC\x7C", "", "44010619800215004X", "\xAB\x7C\xAC\x7C", "19800215", "2"},
        {"M440106198002150071", "A", "|", "M440106198002150071", "A", "19970101", "1"},  // fallback: no digits at 7-14
        {"99M12345", "A", "|", "M12345", "A", "19970101", "1"},
        {"440106198002150071M9", "A", "|", "M9", "A", "19800215", "1"},  // CSRQ from the uncut number
        {"\x81M44", "A", "|", "\x81M44", "A", "19970101", "1"},           // 0x81 0x4D is one character, no M
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        TCardOut card;
        ParseCardAnswer(answer(c.id, c.name, c.tail), card);
        EXPECT_EQ(card.SFZH, c.sfzh);
        EXPECT_EQ(card.RYXM, c.ryxm);
        EXPECT_EQ(card.CSRQ, c.csrq);
        EXPECT_EQ(card.RYXB, c.ryxb);
        EXPECT_EQ(card.ZDSBH, "D1");
    }
}

TEST(ParseCardAnswer, FewerThanElevenItemsThrowAndLeaveTheRecord) {
    // Ten items are one too few. In the third text the last bar only closes item 9, and in the
    // fourth AB and the bar form one character, so no item 10 appears.
    for (const std::string& text : {std::string(""), std::string("a|b|c"), std::string("0|1|2|3|4|5|6|7|8|9|"),
                                   std::string("0|1|2|3|4|5|6|7|8|\xAB|")}) {
        SCOPED_TRACE(text);
        TCardOut card;
        card.Code = -1;
        card.SFZH = "keep";
        EXPECT_THROW(ParseCardAnswer(text, card), Error);
        // Values set beforehand must survive the throw, so the item count has to be checked before
        // the first field is assigned.
        EXPECT_EQ(card.Code, -1);
        EXPECT_EQ(card.SFZH, "keep");
    }
    TCardOut card;
    ParseCardAnswer("0|1|2|3|4|5|6|7|8|9||", card);  // an empty item 10, then the trailing bar
    EXPECT_EQ(card.ZDSBH, "");
    EXPECT_EQ(card.Code, 1);
}

}  // namespace
}  // namespace vusk::identification
