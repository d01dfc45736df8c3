/*
 * Runs the J11 handler through the shared fixture and looks at what it sends to the back end, what
 * it asks of the card driver and what it answers. An identity number goes straight into the
 * request, while a QR text is first looked up through the driver.
 */
#include "identification/treatment_handler_fixture.h"

namespace vusk::identification {
namespace {

TEST_F(HandleTreatmentTest, J11ReadsIdentityNumbersAndCardCodes) {
    test::FixedClock clock(test::localTimePoint(2024, 3, 5, 14, 30));
    services_.dispatchReply = "  " + reply_;  // a listed caller would see it compacted: J11 has none
    EXPECT_EQ(j11(j11Request("44010619900101123X"), "H44"), services_.dispatchReply);
    EXPECT_EQ(sentHid(), "73915284|6");
    auto sent = sentRequest();
    EXPECT_EQ(sent.HEAD.VER, "01.01");
    EXPECT_EQ(sent.HEAD.APP, "I1");
    EXPECT_EQ(sent.HEAD.WorkDate, "");
    EXPECT_EQ(sent.MSG.HEAD.DKLX, "4");
    EXPECT_EQ(sent.MSG.HEAD.SFZH, "44010619900101123X");
    EXPECT_EQ(sent.MSG.HEAD.FKRQ, "20240305");
    // Without a V3 the time is the clock's day followed by six zeros, so the 14:30 of the clock is
    // not sent.
    EXPECT_EQ(sent.MSG.HEAD.JYRQ, "20240305000000");
    EXPECT_EQ(sent.MSG.HEAD.MZZYBZ, "2");
    EXPECT_EQ(sent.MSG.HEAD.ZXBXBZ, "0");
    EXPECT_EQ(sent.MSG.HEAD.ZHCXBZ, "1");
    EXPECT_TRUE(services_.operatorUi.shown().empty());  // never the dialog

    services_.cardDriver.answer("iReadQRInfoBas", {{12, kQrAnswer}});
    j11(j11Request("QR0123456789abcdef", "<V3>20240101120000</V3>"));
    // One call in all: the identity number above did not go to the driver.
    ASSERT_EQ(services_.cardDriver.calls().size(), 1u);
    EXPECT_EQ(services_.cardDriver.calls()[0].argument, "QR0123456789abcdef");
    EXPECT_EQ(services_.cardDriver.calls()[0].answerBytes, 2048u);
    sent = sentRequest(1);
    EXPECT_EQ(sent.MSG.HEAD.DKLX, "4");
    EXPECT_EQ(sent.MSG.HEAD.SBKH, "C1234567");
    EXPECT_EQ(sent.MSG.HEAD.RYXM, gbk("陈東瑋"));
    EXPECT_EQ(sent.MSG.HEAD.JYRQ, "20240101120000");
}

TEST_F(HandleTreatmentTest, J11FailuresCarryOnlyVersionCodeAndDetail) {
    services_.cardDriver.answer("iReadQRInfoBas", {{-3, gbk("二维码已失效")}});
    EXPECT_EQ(j11(j11Request("QR1")), j11Failure(gbk("二维码已失效")));
    // Blanks alone count as an empty code.
    EXPECT_EQ(j11(j11Request("  ")), j11Failure(gbk("电子社保卡码或身份证号为空")));
    services_.dispatchReply = kDecl + "<DATA><HEAD><ErrCode>-1</ErrCode><ErrDetail>E</ErrDetail></HEAD></DATA>";
    EXPECT_EQ(j11(j11Request("440106900101123")), j11Failure("E"));

    const std::string other = kDecl + "<DATA><MSG><HEAD><BIZ>BIZ002</BIZ><V1>1</V1></HEAD></MSG></DATA>";
    // BIZ002 is not answered here, so the reply keeps the text it held before the call.
    EXPECT_EQ(j11(other), "as passed");
    // Text in INT1 raises out of the handler instead of being turned into a failure reply.
    EXPECT_THROW(j11(j11Request("1", "<INT1>x</INT1>")), Error);
}

}  // namespace
}  // namespace vusk::identification
