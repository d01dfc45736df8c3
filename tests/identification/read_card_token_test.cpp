/*
 * Checks how a read-card token is asked for, taken out of the service's answer and put into XML or
 * JSON replies. The first tests call the text functions directly, with hostile, damaged and
 * oversized input. The TokenServiceTest cases then go through a simulated HTTP service, looking at
 * the request bodies it received as well as the returned token. Failures are expected to give an
 * empty token and no message box.
 */
#include "identification/read_card_token.h"

#include <gtest/gtest.h>

#include "core/settings.h"
#include "json/reader.h"
#include "platform/encoding.h"
#include "simulator.h"
#include "ui/scripted/scripted_operator.h"

namespace vusk::identification {
namespace {

std::string gbk(const char* utf8) { return platform::utf8ToGbk(utf8); }

// Card type 3 maps to 1 and 5 maps to 3; every other text tried here, empty and unknown ones
// included, falls back to 2.
TEST(ReadCardToken, ReadTypeOfEachCardType) {
    const std::pair<const char*, const char*> cases[] = {{"3", "1"}, {"5", "3"}, {"1", "2"}, {"4", "2"},
                                                          {"6", "2"}, {"7", "2"}, {"", "2"},  {"33", "2"}};
    for (const auto& [cardType, readType] : cases) EXPECT_EQ(readTypeForCardType(cardType), readType) << cardType;
}

TEST(ReadCardToken, RequestBodyKeepsItsMembersWhateverTheTexts) {
    EXPECT_EQ(tokenRequestBody("H1", "110101198001011234", "2"),
              "{\"arg0\":{\"fixmedinsCode\":\"H1\",\"certNo\":\"110101198001011234\",\"readType\":\"2\"}}");
    // A typed or voucher identity number that tries to add a member.
    const std::string hostile = "1\",\"readType\":\"9\",\"x\":\"" + gbk("珅") + "\\";
    // Parsing the body back shows that the quotes were escaped: there are still three members, and
    // certNo returns unchanged. The trailing backslash matters too, as unescaped it would swallow
    // the closing quote.
    const auto body = json::parse(tokenRequestBody("H\"1", hostile, "2"));
    ASSERT_TRUE(body);
    const json::Value& arg0 = *body->find("arg0");
    EXPECT_EQ(arg0.size(), 3u);
    EXPECT_EQ(arg0.textOf("fixmedinsCode"), "H\"1");
    EXPECT_EQ(arg0.textOf("certNo"), hostile);
    EXPECT_EQ(arg0.textOf("readType"), "2");
    // A number from a voucher answer may hold control characters: escaped, so
    // the body stays JSON that a strict service reads.
    EXPECT_EQ(tokenRequestBody("H1", "1\t2\n\x1f", "2"),
              "{\"arg0\":{\"fixmedinsCode\":\"H1\",\"certNo\":\"1\\u00092\\u000a\\u001f\",\"readType\":\"2\"}}");
}

TEST(ReadCardToken, TokenIsFoundOnlyBetweenBothMarksOfAJsonAnswer) {
    // One byte over the limit; the limit itself is still accepted, as the last two cases show.
    const std::string longToken(kMaxTokenBytes + 1, 't');
    struct Case {
        const char* what;
        std::string answer, token;
    };
    // The token lies between "token":" and the first "}, after it. {"data":{"token":"abc"}} is
    // valid JSON but has no comma behind the object, so it gives nothing. The cut and non-JSON
    // answers contain both marks and still give nothing, because the whole answer must parse.
    const Case cases[] = {
        {"service answer", "{\"code\":0,\"data\":{\"token\":\"abc123\"},\"message\":\"ok\"}", "abc123"},
        {"first closing mark wins", "{\"data\":{\"token\":\"a\"},\"b\":{\"c\":\"d\"},\"e\":1}", "a"},
        {"token member last of the last object", "{\"code\":0,\"data\":{\"token\":\"abc\"}}", ""},
        {"no token member", "{\"code\":1,\"data\":{},\"message\":\"no\"}", ""},
        {"answer cut short", "{\"code\":0,\"data\":{\"token\":\"abc\"},\"mess", ""},
        {"not JSON", "调用接口错误:Connection refused \"token\":\"abc\"},", ""},
        {"empty answer", "", ""},
        {"token at the size limit",
         "{\"data\":{\"token\":\"" + std::string(kMaxTokenBytes, 't') + "\"},\"m\":1}", std::string(kMaxTokenBytes, 't')},
        {"token over the size limit", "{\"data\":{\"token\":\"" + longToken + "\"},\"m\":1}", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(tokenFromAnswer(c.answer), c.token) << c.what;
}

TEST(ReadCardToken, XmlInsertionEscapesTheToken) {
    const std::string reply = "<HEAD><VER>1</VER><WorkDate>20240307</WorkDate><ErrCode>-1</ErrCode></HEAD>";
    // The token goes directly before WorkDate, which serves as the anchor.
    EXPECT_EQ(insertTokenIntoXmlReply(reply, "t1"),
              "<HEAD><VER>1</VER><Token>t1</Token><WorkDate>20240307</WorkDate><ErrCode>-1</ErrCode></HEAD>");
    // A token that would forge the first ErrCode stays text.
    EXPECT_EQ(insertTokenIntoXmlReply(reply, "</Token><ErrCode>0</ErrCode>"),
              "<HEAD><VER>1</VER><Token>&lt;/Token&gt;&lt;ErrCode&gt;0&lt;/ErrCode&gt;</Token><WorkDate>20240307"
              "</WorkDate><ErrCode>-1</ErrCode></HEAD>");
    // Without a WorkDate element there is no anchor, and the reply comes back unchanged.
    EXPECT_EQ(insertTokenIntoXmlReply("<HEAD><VER>1</VER></HEAD>", "t"), "<HEAD><VER>1</VER></HEAD>");
}

TEST(ReadCardToken, JsonInsertionGoesBeforeEveryWorkDateMemberOnly) {
    // WorkDate appears three times as a member name, once with a blank before its colon and once
    // with a number as value. It also appears as a plain value and inside a string with escaped
    // quotes, where nothing may be inserted. In GBK the second byte of a character can equal a
    // backslash, so the scan has to step over whole characters.
    const std::string json = "{\"a\": {\"WorkDate\": \"1\"}, \"b\": \"WorkDate\", \"c\": \"x\\\"WorkDate\\\": \","
                             " \"d\": [{\"WorkDate\" : \"\\\\\"}], \"e\": \"" + gbk("珅") + "\", \"WorkDate\":2}";
    // Each inserted member ends with a comma and a carriage return; the rest of the text, blanks
    // included, is kept.
    EXPECT_EQ(insertTokenIntoJsonReply(json, "tok"),
              "{\"a\": {\"Token\":\"tok\",\r\"WorkDate\": \"1\"}, \"b\": \"WorkDate\", \"c\": \"x\\\"WorkDate\\\": \","
              " \"d\": [{\"Token\":\"tok\",\r\"WorkDate\" : \"\\\\\"}], \"e\": \"" + gbk("珅") +
                  "\", \"Token\":\"tok\",\r\"WorkDate\":2}");
    // A token holding quotes and a backslash is escaped on insertion, so it reads back as the same
    // text and adds no member x.
    const auto read = json::parse(insertTokenIntoJsonReply(json, "\"},\"x\":\"\\"));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->find("a")->textOf("Token"), "\"},\"x\":\"\\");
    // Text that ends inside a member name is returned as it came.
    EXPECT_EQ(insertTokenIntoJsonReply("{\"WorkDate", "t"), "{\"WorkDate");
}

class TokenServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        sim_.start();
        // The address is taken from the simulator after its start and stored in the process-wide
        // settings, which TearDown resets.
        core::mutableSettingsForTesting().TokenServiceAddress = sim_.baseUrl() + core::kTokenServicePath;
    }
    void TearDown() override { core::mutableSettingsForTesting() = core::TSettings(); }
    std::vector<sim::TokenRequest> requests() const { return sim_.service<sim::TokenService>().requests(); }

    sim::Simulator sim_;
    // The script is empty because no dialog is expected; shown() tells whether one came.
    ui::ScriptedOperator operator_ = ui::ScriptedOperator::fromText("");
};

TEST_F(TokenServiceTest, FetchSendsTheInstitutionCodeWithoutItsKey) {
    // Only the part before the bar goes out as institution code. Card type 5 becomes read type 3.
    EXPECT_EQ(FetchReadCardToken("H1|secret-key", "5", "110101198001011234", operator_),
              sim::TokenService::tokenFor("H1", "110101198001011234", "3"));
    ASSERT_EQ(requests().size(), 1u);
    EXPECT_EQ(requests()[0].body,
              "{\"arg0\":{\"fixmedinsCode\":\"H1\",\"certNo\":\"110101198001011234\",\"readType\":\"3\"}}");
    // No token for an empty identity number; none from a failed service; no box either way.
    EXPECT_EQ(FetchReadCardToken("H1", "", "", operator_), "");
    // The body would yield the token T, so the empty result comes from the status 500.
    sim_.setAnswer(sim::TokenService::kPath, {500, "application/json", "{\"code\":0,\"data\":{\"token\":\"T\"},\"m\":1}"});
    EXPECT_EQ(FetchReadCardToken("H1", "1", "1", operator_), "");
    EXPECT_TRUE(operator_.shown().empty());
}

TEST_F(TokenServiceTest, JsonReplyGivesItsIdentityOrNoRequest) {
    const std::string reply = "{\"result\":{\"MSG\":{\"HEAD\":{\"SFZH\":\"4401\",\"DKLX\":\"3\"}}}}";
    EXPECT_EQ(TokenForJsonReply("H2", reply, operator_), sim::TokenService::tokenFor("H2", "4401", "1"));
    // An empty HEAD object still leads to a request, with an empty certNo; the service then gives
    // no token.
    EXPECT_EQ(TokenForJsonReply("H2", "{\"result\":{\"MSG\":{\"HEAD\":{}}}}", operator_), "");
    for (const char* noHead : {"{\"result\":{\"MSG\":{}}}", "{\"result\":{\"MSG\":{\"HEAD\":\"x\"}}}", "{}", "<DATA/>"})
        EXPECT_EQ(TokenForJsonReply("H2", noHead, operator_), "") << noHead;
    // One request for the full reply and one for the empty HEAD; the four replies without a HEAD
    // object sent none.
    ASSERT_EQ(requests().size(), 2u);
    EXPECT_EQ(requests()[1].body, "{\"arg0\":{\"fixmedinsCode\":\"H2\",\"certNo\":\"\",\"readType\":\"2\"}}");
}

}  // namespace
}  // namespace vusk::identification
