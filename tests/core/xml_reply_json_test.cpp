#include "core/xml_reply_json.h"

#include <gtest/gtest.h>

#include "json/reader.h"
#include "json/json_test_support.h"
#include "platform/encoding.h"

namespace vusk::core {
namespace {

std::string gbk(const char* utf8) { return platform::utf8ToGbk(utf8); }

const json::Value& member(const json::Value& object, std::initializer_list<const char*> path) {
    const json::Value* value = &object;
    for (const char* name : path) {
        value = value->find(name);
        if (!value) throw std::runtime_error(std::string("no member ") + name);
    }
    return *value;
}

constexpr char kDeclaration[] = "<?xml version=\"1.0\" encoding=\"GBK\"?>";

TEST(XmlReplyToJson, IdentityReplyBecomesResultWithHeadAndBusinessHead) {
    const std::string reply = std::string(kDeclaration) +
                              "<DATA><HEAD><VER>01.01</VER><APP>J1</APP><WorkDate>20240307</WorkDate>"
                              "<Reserve>H1|K</Reserve><ErrCode>0</ErrCode></HEAD><MSG><HEAD><DKLX>1</DKLX>"
                              "<SFZH>110101198001011234</SFZH><RYXM>" + gbk("张三") + "</RYXM></HEAD></MSG></DATA>";
    const std::string text = XmlReplyToJson(reply);
    EXPECT_EQ(text,
              "{\"result\":{\n"
              "  \"MSG\": {\n"
              "    \"HEAD\": {\n"
              "      \"SFZH\": \"110101198001011234\",\n"
              "      \"RYXM\": \"" + gbk("张三") + "\",\n"
              "      \"DKLX\": \"1\"\n"
              "    }\n"
              "  },\n"
              "  \"HEAD\": {\n"
              "    \"VER\": \"01.01\",\n"
              "    \"APP\": \"J1\",\n"
              "    \"WorkDate\": \"20240307\",\n"
              "    \"Reserve\": \"H1|K\",\n"
              "    \"ErrCode\": \"0\"\n"
              "  }\n"
              "}}");
}

// Outside data reaches the converter: every one of these texts must come back
// exactly, wherever it stands and whatever else in the reply resembles it.
TEST(XmlReplyToJson, OutsideTextsComeThroughExactly) {
    struct Case {
        const char* what;
        std::string name, ext1, expectedExt1;
    };
    const Case cases[] = {
        {"name also inside EXT1, other case", "Lee", "LEE;Lee;lee", "LEE;Lee;lee"},
        {"one-letter name that is in the tag names", "a", "a DATA HEAD", "a DATA HEAD"},
        {"GBK trail bytes 0x5C and 0x7C", gbk("珅瑋") + "\x81\x5C", gbk("珅|瑋") + "\x95\x5C",
         gbk("珅|瑋") + "\x95\x5C"},
        {"backslashes, quotes and escape-like text", "O'\"x\"", "C:\\d\\u4e2d\\\\\"q\"", "C:\\d\\u4e2d\\\\\"q\""},
        {"escaped markup", "&lt;b&gt;", "&lt;/EXT1&gt;&amp;&#x4E2D;", "</EXT1>&" + gbk("中")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string reply = std::string(kDeclaration) + "<DATA><HEAD><APP>J21</APP></HEAD><MSG><HEAD><RYXM>" +
                                  c.name + "</RYXM><EXT1>" + c.ext1 + "</EXT1></HEAD></MSG></DATA>";
        for (const std::string& text : {XmlReplyToJson(reply), DecodeUnicodeEscapes(XmlReplyToJson(reply))}) {
            const auto read = json::parse(text);
            ASSERT_TRUE(read) << text;
            const json::Value& head = member(*read, {"result", "MSG", "HEAD"});
            const std::string expectedName = c.name.starts_with('&') ? "<b>" : c.name;
            EXPECT_EQ(head.textOf("RYXM"), expectedName);
            EXPECT_EQ(head.textOf("EXT1"), c.expectedExt1);
            EXPECT_EQ(member(*read, {"result", "HEAD"}).textOf("APP"), "J21");
        }
    }
}

TEST(XmlReplyToJson, ShapesOfElements) {
    const std::string reply = std::string(kDeclaration) +
                              "<DATA><HEAD><Reserve></Reserve><ErrDetail/><VER> </VER></HEAD>"
                              "<MSG><DETAIL><A>1</A></DETAIL><DETAIL><A>2</A></DETAIL><DETAIL><A>3</A></DETAIL>"
                              "<MIX>text<B>b</B></MIX></MSG></DATA>";
    const auto read = json::parse(XmlReplyToJson(reply));
    ASSERT_TRUE(read);
    EXPECT_EQ(json::test::describe(member(*read, {"result", "HEAD"})), "{VER:\" \",ErrDetail:{},Reserve:{}}");
    EXPECT_EQ(json::test::describe(member(*read, {"result", "MSG"})),
              "{MIX:{B:\"b\"},DETAIL:[{A:\"1\"},{A:\"2\"},{A:\"3\"}]}");
}

TEST(XmlReplyToJson, OtherTextsComeBackUnchanged) {
    for (const std::string& text : {std::string(), std::string("{returnCode:0}"), std::string("plain ?xml version"),
                                   std::string(kDeclaration) + "<ROOT><A>1</A></ROOT>"}) {
        EXPECT_EQ(XmlReplyToJson(text), text);
    }
}

TEST(XmlReplyToJson, CutShortOrDeepTextsStillReadBack) {
    const std::string cut = std::string(kDeclaration) + "<DATA><HEAD><APP>J1</APP><VER>0";
    const auto readCut = json::parse(XmlReplyToJson(cut));
    ASSERT_TRUE(readCut);
    EXPECT_EQ(json::test::describe(*readCut), "{result:{HEAD:{APP:\"J1\"}}}");

    std::string deep = std::string(kDeclaration) + "<DATA>";
    for (int i = 0; i < 2000; ++i) deep += "<E>";
    deep += "x";
    for (int i = 0; i < 2000; ++i) deep += "</E>";
    deep += "</DATA>";
    const auto readDeep = json::parse(XmlReplyToJson(deep));
    ASSERT_TRUE(readDeep);
    const json::Value* value = &*readDeep->find("result");
    int depth = 0;
    while (value->isObject()) {
        value = value->find("E");
        ASSERT_NE(value, nullptr);
        ++depth;
    }
    EXPECT_EQ(depth, kMaxJsonElementDepth);
    EXPECT_EQ(value->asString(), "x");
}

TEST(DecodeUnicodeEscapes, DecodesWhatStaysTheSameJson) {
    const std::string zhong = gbk("中");
    struct Case {
        std::string in, out;
    };
    const Case cases[] = {
        {"\"\\u4e2d\\u0041\"", "\"" + zhong + "A\""},
        {"\\\\u4e2d", "\\\\u4e2d"},                       // an escaped backslash, then plain text
        {"\\\\\\u4E2D", "\\\\" + zhong},                  // an escaped backslash, then an escape
        {"\\u4e2", "\\u4e2"},                              // too short
        {"\\u4e2g", "\\u4e2g"},                            // not hexadecimal
        {"\\ud83d\\ude00", "\\ud83d\\ude00"},              // a pair GBK has no character for
        {"\\ud83d", "\\ud83d"},                            // a lone surrogate
        {"\\u0022\\u005c\\u0000\\u001f", "\\u0022\\u005c\\u0000\\u001f"},  // must stay escaped
        {"\\u003f", "?"},
        {gbk("珅") + "\\u4e2d", gbk("珅") + zhong},
        {"\x95\x5Cu4e2d", "\x95\x5Cu4e2d"},                // trail byte "\" of a GBK character
        {"end\\", "end\\"},
    };
    for (const Case& c : cases) EXPECT_EQ(DecodeUnicodeEscapes(c.in), c.out) << c.in;
}

}  // namespace
}  // namespace vusk::core
