// The card-authentication system's two requests against the simulator: the
// exact bodies the library posts and each way an answer fails the read.
#include "identification/auth_system.h"

#include <gtest/gtest.h>

#include "auth_system_service.h"
#include "core/settings.h"
#include "platform/encoding.h"
#include "simulator.h"

namespace vusk::identification {
namespace {

using platform::utf8ToGbk;

// Settings are process-wide, so the fixture resets them on both sides of a test: a changed address
// or flag would otherwise carry over into whichever test runs next.
class AuthSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        sim.start();
        core::mutableSettingsForTesting() = core::TSettings();
        // The base URL is read after sim.start(), and it goes into a fresh TSettings, so the
        // address is the only setting that differs from the defaults.
        core::mutableSettingsForTesting().AuthSystemAddress = sim.baseUrl() + sim::kAuthSystemPath;
    }
    void TearDown() override { core::mutableSettingsForTesting() = core::TSettings(); }

    sim::Simulator sim;
    // A reference into sim, so it must stay declared after sim: members are initialized in
    // declaration order.
    sim::AuthSystemService& auth = sim.service<sim::AuthSystemService>();
};

TEST_F(AuthSystemTest, Yd1903PostsItemsOneToSevenAndPutsTheStepTwoInputIntoSbkid) {
    TCardOut card;
    // Items count from 0, so "skip" is item 0 and is not posted. KF, SF and SB are items 1 to 3,
    // NG and NJ 4 and 5, WG and WJ 6 and 7; the body below shows which key receives each one.
    card.SBKID = utf8ToGbk("skip|KF|SF|SB|NG|NJ|WG|WJ|");
    ASSERT_TRUE(RequestHsmAuthData(card));
    EXPECT_EQ(card.Code, 1);
    EXPECT_EQ(card.ErrMsg, "");
    // The answer replaces the step-one text in the same field: two values, each closed by a bar.
    EXPECT_EQ(card.SBKID, "SIM-NBRZJBSJ|SIM-WBRZJBSJ|");
    const auto requests = auth.requests();
    ASSERT_EQ(requests.size(), 1u);
    // The body is compared as one string, so key order and the absence of blanks are part of the
    // contract.
    EXPECT_EQ(requests[0].body,
              "{\"methodName\":\"yd_1903\",\"params\":{\"bizCode\":\"1903\",\"bizData\":{\"head\":{"
              "\"nbrzgcyz\":\"NG\",\"nbrzjbsxdysxx\":\"NJ\",\"wbrzgcyz\":\"WG\",\"kfwxx\":\"KF\","
              "\"wbrzjbsxdysxx\":\"WJ\",\"sbkid\":\"SB\",\"sfbs\":\"SF\"}}}}");
    EXPECT_EQ(requests[0].contentType, "application/x-www-form-urlencoded");
}

TEST_F(AuthSystemTest, Yd1904PostsTheCardInUtf8AndKeepsTheMessageOnSuccess) {
    TCardOut card;
    card.SFZH = "44010619800215004X";
    card.SBKH = "C1";
    // Only the first item, ID99, is posted as sbkid; the rest of the text stays out of the body.
    card.SBKID = "ID99|3.00|110100|R|";
    // The record holds GBK while the body expects UTF-8, and the quote inside the name must arrive
    // escaped.
    card.RYXM = utf8ToGbk("张\"三");
    CheckOffsiteCard(card);
    EXPECT_EQ(card.Code, 1);
    EXPECT_EQ(card.ErrMsg, utf8ToGbk("异地卡校验通过"));
    const auto requests = auth.requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].body,
              "{\"methodName\":\"yd_1904\",\"params\":{\"bizCode\":\"1904\",\"bizData\":{\"head\":{"
              "\"gr_xm\":\"张\\\"三\",\"gr_ic\":\"C1\",\"sbkid\":\"ID99\",\"sfzh\":\"44010619800215004X\"}}}}");
}

TEST_F(AuthSystemTest, EachRefusalFailsTheReadWithItsReason) {
    struct Case {
        const char* name;
        std::string method, answer, errMsg;
    };
    // A success code alone is not enough: nbrzjbsj "-1" still fails the read and wbrzjbsj supplies
    // the reason. The code may be the number 100 as well as the string. A result_data object on a
    // refusal is reported as its own JSON text, and a missing cgbz counts as a refusal.
    const Case cases[] = {
        {"1903 refused", "yd_1903", sim::AuthSystemService::refusal("300", "卡未登记"), "卡未登记"},
        {"1903 nbrzjbsj -1", "yd_1903",
         sim::AuthSystemService::headAnswer("{\"nbrzjbsj\":\"-1\",\"wbrzjbsj\":\"鉴权失败\"}"), "鉴权失败"},
        {"1903 numeric code 100", "yd_1903",
         "{\"result_code\":100,\"result_data\":{\"head\":{\"nbrzjbsj\":\"-1\",\"wbrzjbsj\":\"x\"}}}", "x"},
        {"1903 object data", "yd_1903", "{\"result_code\":\"500\",\"result_data\":{\"msg\":\"m\"}}",
         "{\"msg\":\"m\"}"},
        {"1903 no head", "yd_1903", "{\"result_code\":\"100\",\"result_data\":{}}",
         "鉴权系统返回报文缺少result_data.head"},
        {"1903 not json", "yd_1903", "<html>", "鉴权系统返回报文不是有效的JSON对象"},
        {"1903 array", "yd_1903", "[1]", "鉴权系统返回报文不是有效的JSON对象"},
        {"1904 refused", "yd_1904", sim::AuthSystemService::headAnswer("{\"cgbz\":\"0\",\"tsxx\":\"卡已挂失\"}"),
         "卡已挂失"},
        {"1904 cgbz missing", "yd_1904", sim::AuthSystemService::headAnswer("{\"tsxx\":\"t\"}"), "t"},
        {"1904 result 200", "yd_1904", sim::AuthSystemService::refusal("200", "busy"), "busy"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auth.setAnswer(c.method, c.answer);
        TCardOut card;
        // Eight items, so the item check passes and the failure comes from the answer; item 7
        // needs no closing bar.
        card.SBKID = "0|1|2|3|4|5|6|7";
        if (c.method == "yd_1903") EXPECT_FALSE(RequestHsmAuthData(card));
        else CheckOffsiteCard(card);
        EXPECT_EQ(card.Code, -1);
        EXPECT_EQ(card.ErrMsg, utf8ToGbk(c.errMsg));
        auth.setAnswer(c.method, sim::AuthSystemService::headAnswer("{}"));
    }
}

TEST_F(AuthSystemTest, StepOneOutputWithoutSevenItemsAndAnUnreachableSystemFail) {
    TCardOut card;
    card.SBKID = "0|1|2|3|4|5|6|";  // items 0-6: item 7 is missing
    EXPECT_FALSE(RequestHsmAuthData(card));
    EXPECT_EQ(card.Code, -1);
    EXPECT_EQ(card.ErrMsg, utf8ToGbk("读卡第一步返回信息不完整(应至少8项)"));
    EXPECT_TRUE(auth.requests().empty()) << "nothing is posted";

    core::mutableSettingsForTesting().AuthSystemAddress = sim.baseUrl() + "/nowhere";
    TCardOut other;
    CheckOffsiteCard(other);
    EXPECT_EQ(other.Code, -1);
    // rfind with position 0 can match only at the start, so this pins the prefix and leaves the
    // rest of the message open.
    EXPECT_EQ(other.ErrMsg.rfind(utf8ToGbk("调用接口错误:"), 0), 0u) << platform::gbkToUtf8(other.ErrMsg);
}

}  // namespace
}  // namespace vusk::identification
