// J11 through libvusk.so: by identity number and by QR code, a request that
// does not read, hostile texts, and what the transaction log keeps.
#include "library/treatment_road.h"

namespace vusk::test {
namespace {

TEST_F(TreatmentEndToEndTest, J11ByIdentityNumberLogsItsReplyOnly) {
    script("");
    const std::string reply = call("J11", j11("44010619900101123X"), "H4401060001");
    EXPECT_NE(reply.find("<APP>I1</APP>"), std::string::npos) << reply;
    const auto calls = sim_.service<sim::SbizBackEnd>().calls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].arg0, "73915284|6");  // no key: the configured code and key
    EXPECT_NE(calls[0].arg3.find("<DKLX>4</DKLX>"), std::string::npos);
    EXPECT_NE(calls[0].arg3.find("<ZXBXBZ>0</ZXBXBZ><ZHCXBZ>1</ZHCXBZ>"), std::string::npos);
    const std::string log = logText();
    EXPECT_EQ(count(log, "交易码:        J11"), 1u) << log;
    EXPECT_EQ(count(log, "医疗机构交易申请"), 1u) << log;  // the I1 request only
}

TEST_F(TreatmentEndToEndTest, J11ByQrCodeAsksTheCardDriver) {
    script("");
    const auto driver = sim::LibraryDouble::install(VUSK_CARD_DRIVER_DOUBLE,
                                                           root_.native("c/windows/system32/libSSCardDriver.so"));
    driver.answer({.entry = "iReadQRInfoBas", .call = 1, .code = 12,
                   .out = utf8ToGbk("440100|440106199001011234|C1234567|ID99|陈東瑋|RESET|3.00|20200101|20300101|T1|D1")});
    const std::string reply = call("J11", j11("QR0123456789abcdef"));
    EXPECT_NE(reply.find("<APP>I1</APP>"), std::string::npos) << reply;
    const auto calls = driver.calls("iReadQRInfoBas");
    ASSERT_EQ(calls.size(), 1u);
    const auto sbiz = sim_.service<sim::SbizBackEnd>().calls();
    ASSERT_EQ(sbiz.size(), 1u);
    EXPECT_NE(sbiz[0].arg3.find("<DKLX>4</DKLX>"), std::string::npos) << sbiz[0].arg3;
    EXPECT_NE(sbiz[0].arg3.find("<SBKH>C1234567</SBKH>"), std::string::npos);
    EXPECT_NE(sbiz[0].arg3.find("<RYXM>陈東瑋</RYXM>"), std::string::npos);

    driver.answer({.entry = "iReadQRInfoBas", .call = 2, .code = -3, .out = utf8ToGbk("二维码已失效")});
    EXPECT_EQ(call("J11", j11("QR2")), std::string(kDecl) +
                                           "<DATA><HEAD><VER>01.01</VER><ErrCode>-1</ErrCode>"
                                           "<ErrDetail>二维码已失效</ErrDetail></HEAD></DATA>");
}

TEST_F(TreatmentEndToEndTest, J11WithABadIntegerAnswersEmptyAndStillLogsTheReply) {
    script("");
    EXPECT_EQ(call("J11", j11("1", "<INT1>x</INT1>")), "");
    EXPECT_EQ(count(logText(), "交易码:        J11"), 1u);
    EXPECT_TRUE(sim_.service<sim::SbizBackEnd>().calls().empty());
}

TEST_F(TreatmentEndToEndTest, QuotesBackslashesAndEscapesReachTheBackEndUnchanged) {
    script("");
    // The request escapes each backslash as JSON does; the library reads one.
    // (The code itself is checked by the back-end call: a quote in it is
    // refused there; the envelope that carries it is tested on its own.)
    const std::string reply = call("J11", j11("440106900101123", "<V2>a\\\\u0041乗'\\\\n</V2>"));
    const auto calls = sim_.service<sim::SbizBackEnd>().calls();
    ASSERT_EQ(calls.size(), 1u) << reply;
    EXPECT_EQ(calls[0].arg0, "H4401060001|k");
    EXPECT_NE(calls[0].arg3.find("<MZZYBZ>a\\u0041乗&apos;\\n</MZZYBZ>"), std::string::npos) << calls[0].arg3;
}

}  // namespace
}  // namespace vusk::test
