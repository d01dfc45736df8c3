#include "identification/text_readers.h"

#include <gtest/gtest.h>

#include "core/settings.h"
#include "platform/encoding.h"
#include "platform/error.h"
#include "support/clock_fixture.h"

namespace vusk::identification {
namespace {

class TextReaders : public ::testing::Test {
protected:
    void SetUp() override {
        core::mutableSettingsForTesting() = core::TSettings();
        core::mutableSettingsForTesting().HomeRegionCode = "440100";
    }
    void TearDown() override { core::mutableSettingsForTesting() = core::TSettings(); }
    test::FixedClock clock{test::localTimePoint(2024, 6, 30, 15, 4, 5)};
};

TEST_F(TextReaders, VoucherAnswerTable) {
    struct Case {
        std::string coded;
        std::int32_t code;
        std::string errMsg;
        bool datesFilled;
    };
    const std::string ok = "0^^";
    const Case cases[] = {
        {"no carets", -1, VUSK_GBK("返回报文格式错误[-9]"), false},
        {"5^^busy", -5, "busy[5]", true},
        {"-3^^" + VUSK_GBK("失败"), -3, VUSK_GBK("失败") + "[-3]", true},
        {ok + "{\"code\":0}", 1, "", true},
        {ok + "{\"message\":\"x\"}", 1, "", true},  // a missing code counts as 0
        {ok + "{\"code\":3,\"message\":\"m\"}", -3, "m[3]", true},
        {ok + "{\"code\":-7,\"message\":\"m\"}", -7, "m[-7]", true},
        {ok + "{\"code\":\"-7\",\"message\":\"m\"}", -7, "m[-7]", true},
        {ok + "{\"code\":2000,\"message\":\"m\"}", -2000, VUSK_GBK("医保电子凭证请求超时[2000]"), true},
        {ok + "not json", -1, VUSK_GBK("医保电子凭证返回报文不是有效的JSON对象"), true},
        {ok + "[1]", -1, VUSK_GBK("医保电子凭证返回报文不是有效的JSON对象"), true},
        {ok + "{\"code\":4294967296}", -1, VUSK_GBK("医保电子凭证返回报文不是有效的JSON对象"), true},
        {ok + "{\"code\":true}", -1, VUSK_GBK("医保电子凭证返回报文不是有效的JSON对象"), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.coded);
        TCardOut card;
        card.DKLX = "5";
        ParseVoucherAnswer(c.coded, card);
        EXPECT_EQ(card.Code, c.code);
        EXPECT_EQ(card.ErrMsg, c.errMsg);
        EXPECT_EQ(card.FKRQ, c.datesFilled ? "20240630" : "");
        EXPECT_EQ(card.CSRQ, card.FKRQ);
        EXPECT_EQ(card.KYXQ, card.FKRQ);
        EXPECT_EQ(card.SFZH, "");
        EXPECT_EQ(card.DKLX, "5");
    }
}

TEST_F(TextReaders, VoucherDataFillsTheRecordAndTheHomeRegionStandsInForZeros) {
    const std::string payload =
        "{\"code\":0,\"data\":{\"idNo\":\"44010619800215004X\",\"ecToken\":\"TOKEN\",\"userName\":\"" +
        VUSK_GBK("张三") + "\",\"insuOrg\":\"000000\",\"gender\":\"2\",\"ext1\":{\"transType\":\"ec.query\"}},"
        "\"message\":\"ok\"}";
    TCardOut card;
    card.SBKH = card.GFBB = card.ZDJBH = card.ZDSBH = "stale";
    ParseVoucherAnswer("0^^" + payload, card);
    EXPECT_EQ(card.Code, 1);
    EXPECT_EQ(card.SFZH, "44010619800215004X");
    EXPECT_EQ(card.SBKID, "TOKEN");
    EXPECT_EQ(card.RYXM, VUSK_GBK("张三"));
    EXPECT_EQ(card.KFWXX, "000000");
    EXPECT_EQ(card.TCDQDM, "440100");
    EXPECT_EQ(card.RYXB, "2");
    EXPECT_EQ(card.EXT1, "{\"transType\":\"ec.query\"}");
    EXPECT_EQ(card.SBKH + card.GFBB + card.ZDJBH + card.ZDSBH, "");

    TCardOut other;
    ParseVoucherAnswer("0^^{\"code\":0,\"data\":{\"insuOrg\":\"110100\",\"ext1\":\"plain\"}}", other);
    EXPECT_EQ(other.TCDQDM, "110100");
    EXPECT_EQ(other.EXT1, "plain");
}

TEST_F(TextReaders, VoucherCodeTextThatIsNoIntegerThrows) {
    TCardOut card;
    EXPECT_THROW(ParseVoucherAnswer("x^^{}", card), Error);
    EXPECT_THROW(ParseVoucherAnswer("99999999999^^{}", card), Error);
}

TEST_F(TextReaders, PlainIdNumberIsTakenAsItIs) {
    TCardOut card;
    ParseVoucherAnswer("", card);  // leaves Code -1; the plain read overwrites all it sets
    ReadPlainIdNumber(" 12 ", card);
    EXPECT_EQ(card.Code, 1);
    EXPECT_EQ(card.SFZH, " 12 ");
    EXPECT_EQ(card.DKLX, "4");
    EXPECT_EQ(card.FKRQ, "20240630");
    EXPECT_EQ(card.CSRQ, "20240630");
}

TEST_F(TextReaders, InfantRuleCountsDaysEitherWayAndOnlyForEighteenCharacters) {
    // 2024-06-30 minus 540 days is 2023-01-07.
    struct Case {
        std::string id;
        bool testMode;
        std::int32_t code;
    };
    const Case cases[] = {
        {"440106202301070011", false, 1},   // exactly 540 days
        {"440106202301060011", false, 0},   // 541 days
        {"440106202301060011", true, 1},    // test mode: no age check
        {"440106202512220011", false, 1},   // 540 days ahead
        {"440106202512230011", false, 0},
        {"44010620230106001", false, 1},    // 17 characters: no check
        {"440106230106001", false, 1},      // 15 characters
        {"", false, 1},
        {"440106" + VUSK_GBK("二") + "0230106001", false, 1},  // 17 GBK characters, 18 bytes
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        core::mutableSettingsForTesting().TestMode = c.testMode;
        TCardOut card;
        ReadIdNumberInfant(c.id, card);
        EXPECT_EQ(card.Code, c.code);
        EXPECT_EQ(card.ErrMsg, c.code == 0 ? VUSK_GBK("年龄大于18个月，不能使用身份证号结算") : "");
        EXPECT_EQ(card.SFZH, c.id);
        EXPECT_EQ(card.DKLX, "3");
        EXPECT_EQ(card.FKRQ, "20240630");
    }
}

TEST_F(TextReaders, InfantRuleThrowsForAnImpossibleBirthDate) {
    for (const std::string& id : {std::string("440106202302300011"), std::string("4401062023AB060011"),
                                 "4401062023" + VUSK_GBK("一") + "060011x"}) {
        TCardOut card;
        EXPECT_THROW(ReadIdNumberInfant(id, card), Error) << id;
    }
}

}  // namespace
}  // namespace vusk::identification
