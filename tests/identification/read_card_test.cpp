// The read-type dispatcher with the handlers' test services: which reader
// each read type reaches, and the trace lines around a read.
#include "identification/read_card.h"

#include <gtest/gtest.h>

#include "core/settings.h"
#include "identification/social_security_card.h"
#include "platform/encoding.h"
#include "platform/error.h"
#include "platform/winpath.h"
#include "support/clock_fixture.h"
#include "support/services_fixture.h"
#include "support/temp_root.h"

namespace vusk::identification {
namespace {

using platform::gbkToUtf8;
using platform::utf8ToGbk;

// The settings are process-wide, so each test starts from defaults with the trace on and puts the
// defaults back for whatever test runs next.
class ReadCardTest : public ::testing::Test {
protected:
    void SetUp() override {
        core::mutableSettingsForTesting() = core::TSettings();
        core::mutableSettingsForTesting().TraceSwitch = true;
    }
    void TearDown() override { core::mutableSettingsForTesting() = core::TSettings(); }

    // The trace lines of this month, without their date and time.
    std::vector<std::string> trace() const {
        // The file name carries year and month, 202406 from the fixed clock, so changing the clock
        // below means changing this path.
        const std::string text = test::readFile(platform::toNativePath("d:\\ReadCard\\202406vusk.txt"));
        std::vector<std::string> lines;
        for (size_t at = 0; at < text.size();) {
            // A last line without a line end gives npos here; substr then takes the rest, and at
            // is set to the text size to end the loop.
            const size_t end = text.find("\r\n", at);
            const std::string line = text.substr(at, end - at);
            // Cuts at the first tab, behind the date and time; a second tab between label and
            // value stays. A line without a tab is kept whole, since npos + 1 wraps to 0.
            lines.push_back(gbkToUtf8(line.substr(line.find('\t') + 1)));
            at = end == std::string::npos ? text.size() : end + 2;
        }
        return lines;
    }

    test::TempRoot root;
    test::FixedClock clock{test::localTimePoint(2024, 6, 30, 10, 0, 0)};
    test::TestServices fixture;
};

TEST_F(ReadCardTest, UnknownTypesReadNothingAndLeaveTheInputAndResultLines) {
    TCardOut fresh;
    EXPECT_EQ(fresh.Code, 0);
    EXPECT_EQ(fresh.SFZH + fresh.ErrMsg + fresh.DKLX + fresh.EXT1, "");
    for (int type : {0, 99}) {
        TCardOut card;
        // Type 0 asks for the password check and type 99 does not, so both wordings of that trace
        // line appear.
        ReadCard(fixture.services, type, "x", type == 0, card);
        // A fresh card holds 0, so the -1 comes from ReadCard itself, with no error text beside
        // it.
        EXPECT_EQ(card.Code, -1);
        EXPECT_EQ(card.ErrMsg, "");
    }
    const std::vector<std::string> lines = trace();
    // Each read writes 12 lines: a blank one, two for the input and nine for the result. The
    // second read therefore starts at index 12 and its type is at 13.
    ASSERT_EQ(lines.size(), 24u);
    EXPECT_EQ(lines[0], "");
    EXPECT_EQ(lines[1], "输入参数:读卡类别\t0");
    EXPECT_EQ(lines[2], "输入参数:密码验证\t需要输入密码");
    EXPECT_EQ(lines[3], "读卡返回返回结果:\t-1");
    EXPECT_EQ(lines[11], "读卡返回出生日期:\t");
    EXPECT_EQ(lines[13], "输入参数:读卡类别\t99");
    EXPECT_EQ(lines[14], "输入参数:密码验证\t不需要输入密码");
    EXPECT_TRUE(fixture.cardDriver.calls().empty());
}

TEST_F(ReadCardTest, EachTypeReachesItsReader) {
    fixture.cardDriver.answer("iReadQRInfoBas", {{12, "440100|X|C|I|N|R|3|20200101|2030|T|D"}});
    struct Case {
        int type;
        std::string data;
        std::int32_t code;
        std::string errMsg, dklx;
    };
    // Data of the form "code^^text" carries a result from outside: "5^^busy" becomes Code -5 with
    // the text "busy[5]", while code 0 lets the read go on. Types 1 and 3 answer that reading is
    // not implemented.
    const Case cases[] = {
        {1, "", -1, utf8ToGbk("读卡未实现"), ""},
        {3, "", -1, utf8ToGbk("读卡未实现"), ""},
        {4, "0^^QR", 1, "", "4"},
        {5, "123", 1, "", "4"},
        {6, "", 1, "", ""},
        {7, "44010620240101001X", 1, "", "3"},
        {9, "5^^busy", -5, "busy[5]", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        TCardOut card;
        ReadCard(fixture.services, c.type, c.data, false, card);
        EXPECT_EQ(card.Code, c.code);
        EXPECT_EQ(card.ErrMsg, c.errMsg);
        EXPECT_EQ(card.DKLX, c.dklx);
    }
    // Of all the types above, a single read calls the card driver.
    EXPECT_EQ(fixture.cardDriver.calls().size(), 1u);
    EXPECT_EQ(fixture.idCardDevice.calls.front(), "init 100,100");
}

TEST_F(ReadCardTest, AVoucherTokenIsMaskedInTheTraceAndARaisedErrorSkipsTheResultLines) {
    TCardOut voucher;
    // After the "0^^" prefix the answer is JSON: ecToken lands in SBKID and idNo in SFZH. The
    // caller gets the real token; the trace shows stars for it but keeps the identity number.
    ReadCard(fixture.services, kReadVoucher, "0^^{\"code\":0,\"data\":{\"ecToken\":\"BEARER\",\"idNo\":\"X\"}}", false,
             voucher);
    EXPECT_EQ(voucher.SBKID, "BEARER");
    TCardOut failed;
    // The date part of this number is 20230230, a day that does not exist.
    EXPECT_THROW(ReadCard(fixture.services, kReadIdNumberInfant, "440106202302300011", false, failed), Error);
    const std::vector<std::string> lines = trace();
    // The raising read leaves its blank line and two input lines, 3 in place of 12.
    ASSERT_EQ(lines.size(), 12u + 3u);
    EXPECT_EQ(lines[6], "读卡返回社保卡ID:\t***");
    EXPECT_EQ(lines[9], "读卡返回身份证号:\tX");
    EXPECT_EQ(lines[13], "输入参数:读卡类别\t7");
    // Code is already -1 when the error leaves ReadCard, so a caller that catches it does not find
    // the fresh value 0.
    EXPECT_EQ(failed.Code, -1);
}

TEST_F(ReadCardTest, WithTheTraceOffNothingIsWrittenAndTheReadIsTheSame) {
    core::mutableSettingsForTesting().TraceSwitch = false;
    TCardOut card;
    ReadCard(fixture.services, kReadPlainIdNumber, "123", false, card);
    EXPECT_EQ(card.Code, 1);
    // Not even the trace folder is created.
    EXPECT_FALSE(std::filesystem::exists(platform::toNativePath("d:\\ReadCard")));
}

TEST_F(ReadCardTest, PinChangeGivesTheDriversReasonOnlyOnFailure) {
    // The two answers are used in order: success first, then failure. The text given with success
    // must not overwrite what the caller holds.
    fixture.cardDriver.answer("iChangePIN", {{0, "ignored"}, {-3, utf8ToGbk("原密码错误")}});
    std::string text = "kept";
    EXPECT_EQ(ChangeCardPin(fixture.cardDriver, text), 0);
    EXPECT_EQ(text, "kept");
    EXPECT_EQ(ChangeCardPin(fixture.cardDriver, text), -3);
    EXPECT_EQ(text, utf8ToGbk("原密码错误"));
    EXPECT_EQ(fixture.cardDriver.calls()[0].argument, "1");
}

}  // namespace
}  // namespace vusk::identification
