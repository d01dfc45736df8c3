/*
 * Checks both directions between message records and GBK XML: BeanToXml writes a bean, XmlToBean
 * reads text into one that may already hold values. Several reading tests fill the bean first, so
 * that a kept value can be told from one overwritten with an empty one. Faulty text falls into
 * three groups: a wrong frame reads nothing, malformed markup is read up to the fault without
 * error, and a bad integer, a bad date or too many nodes throws Error. readMessageXml instead
 * returns why the reader stopped.
 */
#include "messages/message_xml.h"

#include <gtest/gtest.h>

#include <climits>

#include "platform/encoding.h"
#include "platform/error.h"
#include "platform/size_limits.h"
#include "support/temp_root.h"

namespace vusk::messages {
namespace {

using platform::encodeDate;

const std::string kDecl = "<?xml version=\"1.0\" encoding=\"GBK\"?>";
// Puts the declaration in front of data; without it XmlToBean leaves the bean untouched.
std::string xml(const std::string& data) { return kDecl + data; }

// GoogleTest builds a new fixture for each test, so root_ lives for exactly one of them.
class MessageXmlTest : public ::testing::Test {
    test::TempRoot root_;
};

// The message a failing XmlToBean throws, or "" when it does not throw.
template <class Bean>
std::string readError(const std::string& text, Bean& bean) {
    // The bean is filled in place, so after a throw the caller can still look at what was read
    // before the fault.
    try {
        XmlToBean(text, bean);
    } catch (const Error& e) {
        return e.what();
    }
    return "";
}

// ---- Writing -----------------------------------------------------------

TEST_F(MessageXmlTest, WritesTheJ8RequestExactly) {
    // Reserve and ErrDetail stay empty, and empty texts get no element in the result.
    TJ8InBean bean;
    bean.HEAD.VER = "1.0";
    bean.HEAD.APP = "J8";
    bean.HEAD.WorkDate = "20230816";
    bean.HEAD.ErrCode = "0";
    bean.MSG.HEAD.PWD = "1";
    EXPECT_EQ(BeanToXml(bean), xml("<DATA><HEAD><VER>1.0</VER><APP>J8</APP><WorkDate>20230816</WorkDate>"
                                   "<ErrCode>0</ErrCode></HEAD><MSG><HEAD><PWD>1</PWD></HEAD></MSG></DATA>"));
}

TEST_F(MessageXmlTest, LeavesOutEmptyNestedRecordsButKeepsRootAndDetailCount) {
    TJ2OutBean failure;  // only the header filled: no MSG element
    failure.HEAD.APP = "J2";
    failure.HEAD.ErrCode = "-1";
    EXPECT_EQ(BeanToXml(failure), xml("<DATA><HEAD><APP>J2</APP><ErrCode>-1</ErrCode></HEAD></DATA>"));

    // The root element is written even when there is nothing to put in it.
    EXPECT_EQ(BeanToXml(TJ4OutBean{}), xml("<DATA></DATA>"));

    TI1OutBean answer;  // empty body header, one empty and one filled detail record
    answer.MSG.DETAIL.add();
    answer.MSG.DETAIL.add().XZDM = "390";
    const std::string text = BeanToXml(answer);
    EXPECT_EQ(text, xml("<DATA><MSG><DETAIL></DETAIL><DETAIL><XZDM>390</XZDM></DETAIL></MSG></DATA>"));
    TI1OutBean back;
    XmlToBean(text, back);
    // The empty DETAIL still counts when read back, so the record with 390 keeps index 1.
    ASSERT_EQ(back.MSG.DETAIL.count(), 2u);
    EXPECT_EQ(back.MSG.DETAIL.at(1).XZDM, "390");
}

TEST_F(MessageXmlTest, WritesEachKindByItsRule) {
    TF1InBean f1;
    f1.MSG.HEAD.ZYTS = 0;  // integers are written even when 0
    // A date without a time part gives 8 digits; CZRQ below carries 14:30:05 and gives 14.
    f1.MSG.HEAD.JSRQ = encodeDate(2023, 8, 16);
    ASSERT_TRUE(platform::tryEncodeDateTime({2023, 8, 16, 14, 30, 5, 0}, f1.MSG.HEAD.CZRQ));
    f1.MSG.HEAD.CYYY = "A&B<C>";
    // A line feed is written as CR LF, and reading folds that pair back to a single line feed.
    f1.MSG.HEAD.CYZDMC = "x\ny";
    EXPECT_EQ(BeanToXml(f1), xml("<DATA><MSG><HEAD><JSRQ>20230816</JSRQ><ZYTS>0</ZYTS><CYYY>A&amp;B&lt;C&gt;</CYYY>"
                                 "<CYZDMC>x\r\ny</CYZDMC><CZRQ>20230816143005</CZRQ></HEAD></MSG></DATA>"));

    // Assigning {} sets the dates back to 0, and a 0 date writes no element. Once ZYTS is marked
    // absent too, the HEAD and MSG around it vanish as well.
    f1.MSG.HEAD = {};
    f1.MSG.HEAD.ZYTS = INT_MIN;  // the absent integer is never written
    EXPECT_EQ(BeanToXml(f1), xml("<DATA></DATA>"));

    TE1InBean e1;
    auto& line = e1.MSG.DETAIL.add();
    line.FYDJ = 12.5;
    // Values below 0.0001 switch to exponent form, hence 1E-5.
    line.FYSL = 0.00001;
    line.FYJE = -3;
    EXPECT_EQ(BeanToXml(e1),
              xml("<DATA><MSG><DETAIL><FYDJ>12.5</FYDJ><FYSL>1E-5</FYSL><FYJE>-3</FYJE></DETAIL></MSG></DATA>"));

    // INT1, INT4 and INT5 keep their initial 0 and are written; INT3 holds INT_MIN and is skipped.
    TJ11InBean j11;
    j11.MSG.HEAD.INT2 = -7;
    j11.MSG.HEAD.INT3 = INT_MIN;
    EXPECT_EQ(BeanToXml(j11),
              xml("<DATA><MSG><HEAD><INT1>0</INT1><INT2>-7</INT2><INT4>0</INT4><INT5>0</INT5></HEAD></MSG></DATA>"));
}

// ---- Reading: the frame ------------------------------------------------

TEST_F(MessageXmlTest, FrameRulesDecideWhetherAnythingIsRead) {
    // The opening root tag is left to the cases, since its exact spelling is part of what decides.
    const std::string body = "<HEAD><APP>J1</APP></HEAD></DATA>";
    const struct {
        std::string text;
        bool read;
    } cases[] = {
        {xml("<DATA>" + body), true},
        {"<?XML VERSION=\"1.0\" ENCODING=\"gbk\"?><data>" + body, true},
        {"\r\n" + kDecl + "\r\n<!-- note -->\r\n<DATA>" + body, true},
        {"<DATA>" + body, false},
        {"<?xml version='1.0' encoding='GBK'?><DATA>" + body, false},
        {"<?xml version=\"1.0\" encoding=\"UTF-8\"?><DATA>" + body, false},
        {"<?xml version=\"1.0\"  encoding=\"GBK\"?><DATA>" + body, false},
        {xml("<DATA >" + body), false},
        {xml("<DATA a=\"1\">" + body), false},
        {xml("<ROOT>" + body), false},
        {xml("<DATA><HEAD><APP>J1</APP></HEAD>"), true},  // root never closed: read as far as it goes
        {"", false},
    };
    for (const auto& c : cases) {
        TJ1InBean bean;
        // The preset value tells a refused text, which leaves it in place, from one that was read.
        bean.HEAD.APP = "kept";
        XmlToBean(c.text, bean);
        EXPECT_EQ(bean.HEAD.APP, c.read ? "J1" : "kept") << c.text;
    }
}

TEST_F(MessageXmlTest, LooksUpElementsWithoutLetterCaseFirstMatchWinning) {
    TJ1InBean bean;
    // Foo matches no field and is passed over without an error. VER and ver name the same field,
    // which ends as 1.
    XmlToBean(xml("<DATA> <head><errcode>0</errcode><Foo>x</Foo><VER>1</VER><ver>2</ver></head>\r\n"
                  " <MSG><HEAD><PWD> A </PWD></HEAD></MSG></DATA>"),
              bean);
    EXPECT_EQ(bean.HEAD.ErrCode, "0");
    EXPECT_EQ(bean.HEAD.VER, "1");
    EXPECT_EQ(bean.MSG.HEAD.PWD, " A ");  // blanks inside a value belong to it
}

TEST_F(MessageXmlTest, AbsentNestedRecordKeepsValuesEmptyOneReadsAsAbsent) {
    TF1InBean bean;
    bean.HEAD.APP = "kept";
    bean.MSG.HEAD.CYYY = "old";
    XmlToBean(xml("<DATA><MSG><HEAD></HEAD></MSG></DATA>"), bean);
    EXPECT_EQ(bean.HEAD.APP, "kept");
    EXPECT_EQ(bean.MSG.HEAD.CYYY, "");
    // An absent integer reads as INT_MIN, not as the 0 a new bean holds, so writing this bean
    // again would leave ZYTS out.
    EXPECT_EQ(bean.MSG.HEAD.ZYTS, INT_MIN);
}

// ---- Reading: values ---------------------------------------------------

TEST_F(MessageXmlTest, ReadsValuesByKind) {
    TD1InBean bean;
    XmlToBean(xml("<DATA><MSG><HEAD><RYXM>" + VUSK_GBK("张三") + "</RYXM><CSRQ>19800102</CSRQ>"
                  "<RYRQ>20230816143005</RYRQ><KSDM>-12</KSDM><CZRQ></CZRQ></HEAD></MSG></DATA>"),
              bean);
    EXPECT_EQ(bean.MSG.HEAD.RYXM, VUSK_GBK("张三"));
    EXPECT_EQ(bean.MSG.HEAD.CSRQ, encodeDate(1980, 1, 2));
    // A date is a count of days with the time as a fraction: 14:30:05 is 52205 seconds, about
    // 0.6042 of a day. The tolerance absorbs rounding in that fraction.
    EXPECT_NEAR(bean.MSG.HEAD.RYRQ, encodeDate(2023, 8, 16) + (14 * 3600 + 30 * 60 + 5) / 86400.0, 1e-9);
    EXPECT_EQ(bean.MSG.HEAD.KSDM, -12);
    // An empty date element reads as 1899-01-01. That is not 0, so unlike an unset date it is
    // written out again, as the next line shows.
    EXPECT_EQ(bean.MSG.HEAD.CZRQ, encodeDate(1899, 1, 1));
    EXPECT_NE(BeanToXml(bean).find("<CZRQ>18990101</CZRQ>"), std::string::npos);

    TE1InBean e1;
    // Floats are lenient where integers and dates are not: abc becomes 0 without an error.
    XmlToBean(xml("<DATA><MSG><DETAIL><FYJE>abc</FYJE><FYDJ>1.5E2</FYDJ></DETAIL></MSG></DATA>"), e1);
    ASSERT_EQ(e1.MSG.DETAIL.count(), 1u);
    EXPECT_EQ(e1.MSG.DETAIL.at(0).FYJE, 0.0);
    EXPECT_EQ(e1.MSG.DETAIL.at(0).FYDJ, 150.0);
}

// An empty integer element is a fault although a missing one is not, and 2147483648 is one above
// the int range. The error ends the reading at once, so CYYY, which follows the bad element, keeps
// its old value.
TEST_F(MessageXmlTest, BadIntegerAndDateFailAndStopAtTheField) {
    const struct {
        std::string head;
        std::string error;
    } cases[] = {
        {"<ZYTS></ZYTS>", "Invalid integer value ()."},
        {"<ZYTS>1x</ZYTS>", "Invalid integer value (1x)."},
        {"<ZYTS>2147483648</ZYTS>", "Invalid integer value (2147483648)."},
        {"<JSRQ>2023-08-16</JSRQ>", "Error in datetime property JSRQ"},
        {"<JSRQ>08:30:00.000</JSRQ>", "Error in datetime property JSRQ"},  // the time-only form written
        {"<ZYTS>5</ZYTS>", ""},
    };
    for (const auto& c : cases) {
        TF1InBean bean;
        bean.MSG.HEAD.CYYY = "untouched";
        std::string error = readError(xml("<DATA><HEAD><APP>F1</APP></HEAD><MSG><HEAD><YLJGDM>H1</YLJGDM>" +
                                          c.head + "<CYYY>read</CYYY></HEAD></MSG></DATA>"),
                                      bean);
        EXPECT_EQ(error, c.error) << c.head;
        EXPECT_EQ(bean.HEAD.APP, "F1");
        EXPECT_EQ(bean.MSG.HEAD.YLJGDM, "H1");  // fields before the fault keep their new values
        EXPECT_EQ(bean.MSG.HEAD.CYYY, c.error.empty() ? "read" : "untouched") << c.head;
    }
    // With no ZYTS element at all there is no error: the field becomes INT_MIN, which the writer
    // skips, so the text comes back unchanged.
    TF1InBean absent;
    XmlToBean(xml("<DATA><MSG><HEAD><YLJGDM>H1</YLJGDM></HEAD></MSG></DATA>"), absent);
    EXPECT_EQ(absent.MSG.HEAD.ZYTS, INT_MIN);
    EXPECT_EQ(BeanToXml(absent), xml("<DATA><MSG><HEAD><YLJGDM>H1</YLJGDM></HEAD></MSG></DATA>"));

    TD1InBean d1;
    EXPECT_EQ(readError(xml("<DATA><MSG><HEAD><CSRQ>2023-08-16</CSRQ></HEAD></MSG></DATA>"), d1),
              "Error in datetime property CSRQ");
}

TEST_F(MessageXmlTest, DecodesEntitiesReferencesCdataAndLineBreaks) {
    // CR LF, CR and LF become one line feed, inside CDATA too, while entities are left undecoded
    // there. A comment vanishes and the text on both sides of it is joined.
    const struct {
        std::string content;
        std::string value;
    } cases[] = {
        {"A&amp;B&lt;C&gt;&quot;&apos;", "A&B<C>\"'"},
        {"&#65;&#x42;&#x4E2D;", "AB" + VUSK_GBK("中")},
        {"&eacute;&nbsp;", VUSK_GBK("é") + platform::codePointToGbk(0xA0)},
        {"&#x1F600;", "?"},  // GBK has no such character
        {"<![CDATA[<b>&amp;</b>]]>", "<b>&amp;</b>"},
        {"a\r\nb\rc\nd", "a\nb\nc\nd"},
        {"<![CDATA[x\r\ny]]>", "x\ny"},
        {"a<!-- gone -->b", "ab"},
        {"  ", "  "},
    };
    for (const auto& c : cases) {
        TJ1InBean bean;
        XmlToBean(xml("<DATA><MSG><HEAD><PWD>" + c.content + "</PWD></HEAD></MSG></DATA>"), bean);
        EXPECT_EQ(bean.MSG.HEAD.PWD, c.value) << c.content;
    }
}

// A value counts only when its own element was closed, but the records around it may be left open:
// the first text gives VER 1 although HEAD never ends, and drops J1 because APP does not end. An
// inner end tag must match in letter case too, so app does not close APP. Text after the closed
// root is ignored.
TEST_F(MessageXmlTest, MalformedTextIsReadAsFarAsItWentWithoutError) {
    const struct {
        std::string text;
        std::string ver, app, pwd;
    } cases[] = {
        {"<DATA><HEAD><VER>1</VER><APP>J1", "1", "", ""},                        // cut inside a value
        {"<DATA><HEAD><VER>1</VER><APP>J1</app><ErrCode>0</ErrCode>", "1", "", ""},  // end tag mismatch
        {"<DATA><HEAD><VER>1</VER><APP>a&b;</APP></HEAD>", "1", "", ""},          // unknown entity
        {"<DATA><HEAD><VER>1</VER><APP>a & b</APP></HEAD>", "1", "", ""},         // bare ampersand
        {"<DATA><HEAD><VER>1</VER></HEAD><MSG><HEAD><PWD>9</PWD></HEAD><", "1", "", "9"},
        {"<DATA><HEAD><VER>1</VER><APP>J1</APP></HEAD><MSG><HEAD><PWD>9</PWD></HEAD></MSG></DATA>junk<", "1",
         "J1", "9"},
    };
    for (const auto& c : cases) {
        TJ1InBean bean;
        EXPECT_NO_THROW(XmlToBean(xml(c.text), bean)) << c.text;
        EXPECT_EQ(bean.HEAD.VER, c.ver) << c.text;
        EXPECT_EQ(bean.HEAD.APP, c.app) << c.text;
        EXPECT_EQ(bean.MSG.HEAD.PWD, c.pwd) << c.text;
    }
}

// A limit of ours is a failure that says where and why, never a quiet stop
// that passes the part read off as the whole; a cut text stays lenient.
TEST_F(MessageXmlTest, PastTheNodeLimitIsAnErrorWhileACutTextIsReadAsFarAsItWent) {
    std::string lines;
    // Two elements per record and kXmlNodes records give about twice the permitted number of
    // nodes.
    for (std::size_t i = 0; i < limits::kXmlNodes; ++i) lines += "<DETAIL><XZDM>1</XZDM></DETAIL>";
    const std::string big = xml("<DATA><HEAD><APP>I1</APP></HEAD><MSG>" + lines + "</MSG></DATA>");
    TI1OutBean bean;
    try {
        XmlToBean(big, bean);
        FAIL() << "no error";
    } catch (const Error& e) {
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test; the byte number that follows is left open.
        EXPECT_EQ(std::string(e.what()).rfind(platform::utf8ToGbk("报文超出读取上限:too many nodes at byte "), 0), 0u)
            << e.what();
    }
    EXPECT_EQ(bean.HEAD.APP, "") << "nothing is read from such a text";

    TI1OutBean cut;
    // The searched text is 7 characters long, so the cut falls right after the 1 of the first
    // XZDM. That is an end of the text, not a limit of the reader, and HEAD is still read.
    EXPECT_EQ(readMessageXml(big.substr(0, big.find("<XZDM>1") + 7), cut).reason, XmlStop::EndOfText);
    EXPECT_EQ(cut.HEAD.APP, "I1");
    EXPECT_EQ(readMessageXml(big, cut).reason, XmlStop::TooManyNodes);
}

TEST_F(MessageXmlTest, DeepNestingNeitherRecursesNorHidesLaterFields) {
    // Two copies of 200000 nested elements go into one text. A reader that called itself for each
    // level could run out of stack. The text must also stay within the node limit, since passing
    // that would throw.
    std::string deep;
    for (int i = 0; i < 200000; ++i) deep += "<A>";
    for (int i = 0; i < 200000; ++i) deep += "</A>";
    TJ1InBean bean;
    XmlToBean(xml("<DATA><HEAD>" + deep + "<APP>J1</APP></HEAD><MSG><HEAD><PWD>" + deep + "1</PWD></HEAD></MSG></DATA>"),
              bean);
    EXPECT_EQ(bean.HEAD.APP, "J1");
    EXPECT_EQ(bean.MSG.HEAD.PWD, "1");  // nested markup inside a value is skipped, its text kept
}

// ---- Reading: detail records -------------------------------------------

TEST_F(MessageXmlTest, DetailListRules) {
    // The first record decides about the list: written as detail or with an attribute, it leaves
    // the list empty even though two plain records follow. Once a plain DETAIL has opened the
    // list, the X element is passed over and a lower-case detail is accepted. A self-closed DETAIL
    // makes no record, while an empty pair of tags makes one.
    const std::string head = "<HEAD><RYXM>R</RYXM></HEAD>";
    const std::string two = "<DETAIL><XZDM>310</XZDM></DETAIL><DETAIL><XZDM>390</XZDM></DETAIL>";
    const struct {
        std::string msg;
        std::string xzdm;  // the detail records' XZDM values joined by ","
        std::string ryxm;  // the body header's RYXM ("old" = kept)
    } cases[] = {
        {"<MSG>" + head + two + "</MSG>", "310,390", "R"},
        {"<MSG>" + two + head + "</MSG>", "310,390", "old"},  // a HEAD after the details is not read
        {"<MSG>" + head + "</MSG>", "", "R"},                 // no DETAIL: the list is emptied
        {"<MSG>" + head + "<DETAIL/>" + two + "</MSG>", "310,390", "R"},
        {"<MSG>" + head + "<DETAIL></DETAIL></MSG>", "-", "R"},  // one record, every field absent
        {"<MSG>" + head + "<detail><XZDM>1</XZDM></detail>" + two + "</MSG>", "", "R"},
        {"<MSG>" + head + "<DETAIL a=\"1\"><XZDM>1</XZDM></DETAIL>" + two + "</MSG>", "", "R"},
        {"<MSG>" + head + "<DETAIL><XZDM>1</XZDM></DETAIL><X/><detail><XZDM>2</XZDM></detail></MSG>", "1,2", "R"},
        {"", "old", "old"},  // no MSG: the list keeps its records
    };
    for (const auto& c : cases) {
        TI1OutBean bean;
        // The preset RYXM and record show whether the body header and the list were replaced,
        // emptied or left alone.
        bean.MSG.HEAD.RYXM = "old";
        bean.MSG.DETAIL.add().XZDM = "old";
        XmlToBean(xml("<DATA><HEAD><APP>I1</APP></HEAD>" + c.msg + "</DATA>"), bean);
        std::string joined;
        // A record without XZDM is joined as a dash, so one empty record does not look like an
        // empty list.
        for (const auto& d : bean.MSG.DETAIL) joined += (joined.empty() ? "" : ",") + (d.XZDM.empty() ? "-" : d.XZDM);
        EXPECT_EQ(joined, c.xzdm) << c.msg;
        EXPECT_EQ(bean.MSG.HEAD.RYXM, c.ryxm) << c.msg;
    }
}

// ---- Round trips and process effects -------------------------------------

TEST_F(MessageXmlTest, RoundTripKeepsEveryKindAndGbkText) {
    TE1InBean bean;
    bean.HEAD.APP = "E1";
    // The second byte of a GBK pair can equal an ASCII sign, so it has to travel as part of its
    // character, here next to real separator signs.
    bean.MSG.HEAD.YLJGDM = VUSK_GBK("医院") + "\x95\x5c|\x81\x40^";  // trail bytes "\" and "@"
    for (int i = 0; i < 3; ++i) {
        auto& line = bean.MSG.DETAIL.add();
        line.MXLSH = std::to_string(i);
        line.XMBJ = VUSK_GBK("青霉素 \"注射\" <1>");
        // The amounts need fewer than 15 significant digits, so their text reads back to the same
        // double and the exact comparison below holds.
        line.FYJE = 1234.56 + i;
        line.FYSL = 0.00012;
        // Half a day is noon, so SFRQ takes the 14-digit form and is compared with a tolerance;
        // CZRQ is a whole day and is compared exactly.
        line.SFRQ = encodeDate(2023, 8, 16) + 0.5;
        line.CZRQ = encodeDate(2024, 2, 29);
        line.PRV1 = "line1\nline2";
    }
    const std::string text = BeanToXml(bean);
    TE1InBean back;
    XmlToBean(text, back);
    EXPECT_EQ(back.MSG.HEAD.YLJGDM, bean.MSG.HEAD.YLJGDM);
    ASSERT_EQ(back.MSG.DETAIL.count(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        const auto &a = bean.MSG.DETAIL.at(i), &b = back.MSG.DETAIL.at(i);
        EXPECT_EQ(b.MXLSH, a.MXLSH);
        EXPECT_EQ(b.XMBJ, a.XMBJ);
        EXPECT_EQ(b.FYJE, a.FYJE);
        EXPECT_EQ(b.FYSL, a.FYSL);
        EXPECT_NEAR(b.SFRQ, a.SFRQ, 1e-9);
        EXPECT_EQ(b.CZRQ, a.CZRQ);
        EXPECT_EQ(b.PRV1, a.PRV1);
    }
    // Writing the copy again must give the same bytes, which also covers the fields not compared
    // above.
    EXPECT_EQ(BeanToXml(back), text);
}

TEST_F(MessageXmlTest, FirstDateReadSetsProcessDateSettings) {
    // The settings belong to the whole process, and an earlier test may already have read a date,
    // so they are reset before the first read.
    auto& settings = platform::processDateSettings();
    settings = platform::DateFormatSettings{};
    TJ1OutBean bean;
    XmlToBean(xml("<DATA><MSG><HEAD><RYXM>x</RYXM></HEAD></MSG></DATA>"), bean);
    EXPECT_EQ(settings.dateSeparator, '/');  // no date element read yet
    // An empty date element is enough to change the settings.
    XmlToBean(xml("<DATA><MSG><HEAD><CSRQ></CSRQ></HEAD></MSG></DATA>"), bean);
    EXPECT_EQ(settings.dateSeparator, '-');
    EXPECT_EQ(settings.shortDateFormat, "yyyy-mm-dd");
    // A text without dates leaves the settings as the earlier read set them.
    XmlToBean(xml("<DATA></DATA>"), bean);
    EXPECT_EQ(settings.shortDateFormat, "yyyy-mm-dd");
}

}  // namespace
}  // namespace vusk::messages
