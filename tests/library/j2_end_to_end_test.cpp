// J2 through libvusk.so: with and without the treatment dialog, cancel, a
// back-end fault, listed and unlisted callers, and what the logs keep.
#include "library/treatment_road.h"

namespace vusk::test {
namespace {

TEST_F(TreatmentEndToEndTest, J2Without99ShowsNoDialogAndAnswersTheBackEndsReply) {
    script(kTypedCredential);
    const std::string reply = call("J2", j2("<DKXXBZ>99</DKXXBZ>"));
    EXPECT_NE(reply.find("<XZDM>390^城乡居民基本医疗保险</XZDM>"), std::string::npos) << reply;
    EXPECT_NE(reply.find("<XZDM>310^职工基本医疗保险</XZDM>"), std::string::npos);
    EXPECT_EQ(reply.find("<DKLX>"), std::string::npos);

    const auto calls = sim_.service<sim::SbizBackEnd>().calls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].arg0, "H4401060001|k");
    EXPECT_EQ(calls[0].arg1, "I1");
    EXPECT_NE(calls[0].arg3.find("<SFZH>440106900101123</SFZH>"), std::string::npos);
    EXPECT_NE(calls[0].arg3.find("<DKLX>3</DKLX>"), std::string::npos);

    // J2's request and reply, the back-end call's I1 pair, nothing of the nested I2.
    const std::string log = logText();
    EXPECT_EQ(count(log, "交易码:        J2"), 2u) << log;
    EXPECT_EQ(count(log, "交易码:        I1"), 2u) << log;
    EXPECT_EQ(count(log, "交易码:        I2"), 0u) << log;
}

TEST_F(TreatmentEndToEndTest, J2WithTheDialogAnswersTheOperatorsChoice) {
    script(kTypedCredential + std::string("treatment: type 1, disease 2, claim, ok\n"));
    const std::string reply = call("J2", j2(""));
    EXPECT_EQ(count(reply, "<DETAIL>"), 1u) << reply;
    EXPECT_NE(reply.find("<XZDM>390^城乡居民基本医疗保险</XZDM>"), std::string::npos);
    EXPECT_NE(reply.find("<YLLB>14^门诊大病</YLLB><JBMC>14|M01^高血压</JBMC>"), std::string::npos) << reply;

    // What the operator saw, as the operator log keeps it.
    const std::string operatorLog = readFile(root_.native("operator.log"));
    EXPECT_NE(operatorLog.find("\"kind\":\"treatment\""), std::string::npos);
    EXPECT_NE(operatorLog.find("\"answer\":\"disease 2\""), std::string::npos);
    EXPECT_NE(operatorLog.find("\"kind\":\"claim-page\",\"request\":{\"url\":\"" + sim_.baseUrl() +
                               "/claim?name=%E9%99%88%E6%9D%B1%E7%91%8B&idCard="),
              std::string::npos)
        << operatorLog;
    EXPECT_EQ(logText().find("/claim?"), std::string::npos);  // never in the transaction log
}

TEST_F(TreatmentEndToEndTest, J2CancelAndBackEndFaultAnswerTheJ2Form) {
    script(kTypedCredential + std::string("treatment: cancel\n") + kTypedCredential);
    EXPECT_EQ(call("J2", j2("")), std::string(kDecl) +
                                      "<DATA><HEAD><VER>01.01</VER><APP>J2</APP><WorkDate>20240105</WorkDate>"
                                      "<ErrCode>1</ErrCode><ErrDetail>用户放弃</ErrDetail></HEAD></DATA>");
    sim_.service<sim::SbizBackEnd>().setFault("I1", "业务失败");
    const std::string reply = call("J2", j2(""));
    EXPECT_NE(reply.find("<APP>J2</APP>"), std::string::npos) << reply;
    EXPECT_NE(reply.find("<ErrCode>-1</ErrCode>"), std::string::npos) << reply;
    EXPECT_NE(reply.find("业务失败"), std::string::npos) << reply;
}

TEST_F(TreatmentEndToEndTest, OnlyAListedCallerGetsTheCardType) {
    setting("医保读卡", "返回读卡类型的调用系统", "HIS1, HIS2");
    script(std::string(kTypedCredential) + kTypedCredential);
    const std::string unlisted = call("J2", j2("<DKXXBZ>99</DKXXBZ><FROM>his1</FROM>"));
    EXPECT_EQ(unlisted.find("<DKLX>"), std::string::npos);
    const std::string listed = call("J2", j2("<DKXXBZ>99</DKXXBZ><FROM>HIS1</FROM>"));
    EXPECT_NE(listed.find("<MSG><HEAD><DKLX>3</DKLX><YLJGDM>"), std::string::npos) << listed;
}

}  // namespace
}  // namespace vusk::test
