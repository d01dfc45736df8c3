#include "identification/voucher_requests.h"

#include <gtest/gtest.h>

#include "platform/encoding.h"

namespace vusk::identification {
namespace {

VoucherRequestValues defaults(std::string orgId) {
    return {"01101", "01", VUSK_GBK("结算处"), "0001", VUSK_GBK("收费员"), std::move(orgId)};
}

TEST(VoucherRequests, TemplatesInTheirFixedOrder) {
    EXPECT_EQ(BuildVoucherRequest(defaults("A1"), kTransEcQuery),
              VUSK_GBK("{\"data\":{\"businessType\":\"01101\",\"officeId\":\"01\",\"officeName\":\"结算处\","
                       "\"operatorId\":\"0001\",\"operatorName\":\"收费员\",\"orgId\":\"A1\"},\"orgId\":\"A1\","
                       "\"transType\":\"ec.query\"}"));
    EXPECT_EQ(BuildVoucherRequest(defaults(""), kTransQrcodeGet, std::string("N1")),
              VUSK_GBK("{\"data\":{\"businessType\":\"01101\",\"outBizNo\":\"N1\",\"officeId\":\"01\","
                       "\"officeName\":\"结算处\",\"operatorId\":\"0001\",\"operatorName\":\"收费员\",\"orgId\":\"\"},"
                       "\"orgId\":\"\",\"transType\":\"cn.nhsa.qrcode.get\"}"));
    EXPECT_EQ(BuildVoucherRequest(defaults("A1"), kTransAuthCheck, std::string("N1"), std::string("AU")),
              VUSK_GBK("{\"data\":{\"businessType\":\"01101\",\"outBizNo\":\"N1\",\"authNo\":\"AU\","
                       "\"officeId\":\"01\",\"officeName\":\"结算处\",\"operatorId\":\"0001\","
                       "\"operatorName\":\"收费员\",\"orgId\":\"A1\"},\"orgId\":\"A1\","
                       "\"transType\":\"cn.nhsa.auth.check\"}"));
}

TEST(VoucherRequests, HostileValuesCannotAddOrChangeMembers) {
    // An institution code that tries to close its string and add members.
    VoucherRequestValues values = defaults("A1\",\"transType\":\"x");
    values.deptName = "a\\b\r\n\x01";
    values.operatorName = "\x95\\\x81\"";  // a GBK character ending in "\", then a lone lead byte before a quote
    const std::string request = BuildVoucherRequest(values, kTransAuthCheck, std::string("N\""), std::string("}"));
    EXPECT_NE(request.find("\"orgId\":\"A1\\\",\\\"transType\\\":\\\"x\""), std::string::npos) << request;
    EXPECT_NE(request.find("\"officeName\":\"a\\\\b\\u000d\\u000a\\u0001\""), std::string::npos) << request;
    EXPECT_NE(request.find("\"operatorName\":\"\x95\\?\\\"\""), std::string::npos) << request;
    EXPECT_NE(request.find("\"outBizNo\":\"N\\\"\",\"authNo\":\"}\""), std::string::npos) << request;
    EXPECT_TRUE(request.ends_with(",\"transType\":\"cn.nhsa.auth.check\"}")) << request;
}

TEST(VoucherRequests, OutBizNoIsOrgOperatorAndSeventeenDigitsOfTime) {
    platform::DateTimeParts now{2024, 3, 7, 9, 5, 1, 42};
    EXPECT_EQ(MakeOutBizNo("A1", "0001", now), "A1000120240307090501042");
    EXPECT_EQ(MakeOutBizNo("", "", now), "20240307090501042");
}

TEST(VoucherRequests, Ext1GoesBeforeEveryMessageInAnyLetterCase) {
    const std::string r = "{\"transType\":\"ec.query\"}";
    EXPECT_EQ(InsertExt1("{\"code\":0,\"data\":{\"idNo\":\"X\"},\"message\":\"ok\"}", r),
              "{\"code\":0,\"data\":{\"idNo\":\"X\",\"ext1\":" + r + "},\"message\":\"ok\"}");
    EXPECT_EQ(InsertExt1("{\"data\":{}},\"MESSAGE\":1}", r), "{\"data\":{},\"ext1\":" + r + "},\"message\":1}");
    EXPECT_EQ(InsertExt1("{\"a\":{}},\"message\":1,\"b\":{}},\"Message\":2}", "R"),
              "{\"a\":{},\"ext1\":R},\"message\":1,\"b\":{},\"ext1\":R},\"message\":2}");
    EXPECT_EQ(InsertExt1("{\"code\":0,\"message\":\"ok\"}", r), "{\"code\":0,\"message\":\"ok\"}");
    EXPECT_EQ(InsertExt1("", r), "");
}

TEST(VoucherRequests, AuthAnswerTable) {
    struct Case {
        const char* answer;
        bool read;
        std::int32_t result;
        std::string text;
    };
    const Case cases[] = {
        {"{\"code\":0,\"data\":{\"authNo\":\"N\"}}", true, 1, "N"},
        {"{\"data\":{\"authNo\":\"N\"}}", true, 1, "N"},
        {"{\"code\":0}", true, 1, ""},
        {"{\"code\":0,\"data\":\"flat\"}", true, 1, ""},
        {"{\"code\":2000,\"message\":\"m\"}", true, -2000, VUSK_GBK("医保电子凭证请求超时[2000]")},
        {"{\"code\":5,\"message\":\"busy\"}", true, -5, "busy[5]"},
        {"{\"code\":-4}", true, -4, "[-4]"},
        {"not json", false, 0, ""},
        {"\"text\"", false, 0, ""},
        {"{\"code\":{}}", false, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        const auto parsed = ParseAuthAnswer(c.answer);
        ASSERT_EQ(parsed.has_value(), c.read);
        if (!parsed) continue;
        EXPECT_EQ(parsed->result, c.result);
        EXPECT_EQ(parsed->text, c.text);
    }
}

}  // namespace
}  // namespace vusk::identification
