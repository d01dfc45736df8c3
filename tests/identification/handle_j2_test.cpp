/*
 * Runs J2 requests through the handler fixture with a scripted operator and compares the replies
 * and the envelope sent to the dispatcher. Each test first puts a canned dispatch reply or card
 * driver answers into services_, then calls j2 with request members and a script whose lines
 * answer the dialogs in order. What went out is read back from services_.dispatched, directly or
 * through sentRequest and sentHid, so a check on it belongs after the j2 call.
 */
#include "identification/treatment_handler_fixture.h"

#include <algorithm>

namespace vusk::identification {
namespace {

TEST_F(HandleTreatmentTest, J2OutcomesFollowTheRepliesByOutcomeTable) {
    // The back end's own ErrDetail has to reach the caller inside the J2 failure form, which the
    // second case checks.
    const std::string backEndFailure = kDecl + "<DATA><HEAD><VER>V1.0</VER><APP>I1</APP><WorkDate>20111103</WorkDate>"
                                               "<ErrCode>-1</ErrCode><ErrDetail>" + gbk("连接失败") +
                                       "</ErrDetail></HEAD></DATA>";
    struct Case {
        const char* what;
        std::string dispatchReply, extra, script, reply;
    } cases[] = {
        {"credential cancelled", reply_, "", "credential: cancel", j2Failure("-1", gbk("用户放弃"))},
        {"back-end failure", backEndFailure, "<DKXXBZ>99</DKXXBZ>", kTypedCredential,
         j2Failure("-1", gbk("连接失败"))},
        {"dialog closed", reply_, "", kTypedCredential + std::string("treatment: cancel"),
         j2Failure("1", gbk("用户放弃"))},
        {"no dialog for 99", reply_, "<DKXXBZ>99</DKXXBZ>", kTypedCredential, reply_},
        {"answer cut short", reply_.substr(0, reply_.size() - 3), "<DKXXBZ>99</DKXXBZ>", kTypedCredential,
         j2Failure("-1", gbk("医保待遇查询返回报文不完整"))},
        {"answer without ErrCode", kDecl + "<DATA><HEAD><APP>I1</APP></HEAD></DATA>", "", kTypedCredential,
         j2Failure("-1", gbk("医保待遇查询返回报文无效：没有ErrCode"))},
    };
    // The two ways of giving up share one text but differ in code: a cancelled credential gives
    // -1, a closed treatment dialog gives 1. With DKXXBZ 99 no treatment dialog comes, so those
    // scripts end after the credential.
    for (const auto& c : cases) {
        services_.dispatchReply = c.dispatchReply;
        EXPECT_EQ(j2(j2Request(c.extra), c.script), c.reply) << c.what;
    }
}

TEST_F(HandleTreatmentTest, J2SendsTheReadCardAndAnswersTheChoice) {
    const std::string out = j2(j2Request("<ZXBXBZ>0</ZXBXBZ><ZHCXBZ>1</ZHCXBZ><FROM>OTHER</FROM>"),
                               kTypedCredential + std::string("treatment: type 1, ok"), "H44");
    // Stops the test here if nothing was sent, because the next line indexes the first envelope.
    ASSERT_EQ(services_.dispatched.size(), 1u);
    EXPECT_EQ(services_.dispatched[0].find("params")->textOf("biztype"), "I2");
    EXPECT_EQ(sentHid(), "73915284|6");  // no key in hid: the configured code and key
    const auto sent = sentRequest();
    EXPECT_EQ(sent.HEAD.VER, "01.01");
    EXPECT_EQ(sent.HEAD.APP, "I1");
    EXPECT_EQ(sent.HEAD.WorkDate, "20240105");
    // The institution code is the third argument of j2, not a member of the request text.
    EXPECT_EQ(sent.MSG.HEAD.YLJGDM, "H44");
    EXPECT_EQ(sent.MSG.HEAD.DKLX, "3");
    // A 15-digit identity number goes out with its 15 digits and is not extended to 18.
    EXPECT_EQ(sent.MSG.HEAD.SFZH, "440106900101123");
    EXPECT_EQ(sent.MSG.HEAD.RYXM, gbk("陈東瑋"));
    EXPECT_EQ(sent.MSG.HEAD.ZHCXBZ, "1");
    EXPECT_EQ(sent.MSG.HEAD.PRV2, "");

    messages::TI1OutBean answer;
    messages::XmlToBean(out, answer);
    ASSERT_EQ(answer.MSG.DETAIL.count(), 1u);  // the chosen type only
    EXPECT_EQ(answer.MSG.DETAIL[0].XZDM, gbk("390^城乡居民基本医疗保险"));
    EXPECT_EQ(answer.HEAD.ErrCode, "0");
}

TEST_F(HandleTreatmentTest, OnlyListedCallersGetTheCardType) {
    // The padding around the reply would be lost if it were parsed and written again, so equality
    // below shows that an unlisted caller gets the raw text.
    services_.dispatchReply = "  " + reply_ + "\n";
    const std::string unlisted = j2(j2Request("<DKXXBZ>99</DKXXBZ><FROM>his1</FROM>"), kTypedCredential);
    EXPECT_EQ(unlisted, services_.dispatchReply);  // byte for byte
    const std::string listed = j2(j2Request("<DKXXBZ>99</DKXXBZ><FROM>HIS2</FROM>"), kTypedCredential);
    // 11 is the length of "<MSG><HEAD>", 5 + 6, so the position is just behind the inner HEAD tag
    // and not the outer one.
    const size_t at = reply_.find("<MSG><HEAD>") + 11;
    // The expected text is built from reply_ without the padding: for a listed caller the
    // surrounding blanks are gone.
    EXPECT_EQ(listed, reply_.substr(0, at) + "<DKLX>3</DKLX>" + reply_.substr(at));
}

TEST_F(HandleTreatmentTest, AFailureBetweenTheAnswerAndTheChoiceAnswersTheJ2Form) {
    // The script answers a message box where the treatment dialog comes: out of step.
    const std::string reply = j2(j2Request(), kTypedCredential + std::string("message: ok"));
    const std::string failure = j2Failure("-1", "operator script line 2");
    EXPECT_TRUE(reply.starts_with(failure.substr(0, failure.find("</ErrDetail>")))) << reply;
}

TEST_F(HandleTreatmentTest, ACardReadThatRaisesAnswersTheJ2Form) {
    // The social-security card: a driver answer of fewer than eleven items raises.
    services_.cardDriver.answer("iReadCardBas", {{1, "440100|44010619900101123X|C1"}});
    const std::string reply = j2(j2Request(), "credential: 1");
    EXPECT_NE(reply.find("<ErrCode>-1</ErrCode>"), std::string::npos) << reply;
    EXPECT_NE(reply.find("<ErrDetail>"), std::string::npos) << reply;
    // The failed read ends the request before anything is dispatched.
    EXPECT_TRUE(services_.dispatched.empty());
}

TEST_F(HandleTreatmentTest, PwdOneAsksTheCardReadForAPinCheck) {
    // A local card of version 2.00: the driver checks the PIN when asked.
    const std::string localCard = "440100|440106199001011234|C1234567|ID99|" + gbk("陈東瑋") +
                                  "|RESET|2.00|20200101|20300101|T1|D1";
    for (const char* pwd : {"1", "0", ""}) {
        // A new driver for each pass, so that the iVerifyPIN call of the "1" pass cannot count for
        // "0" or the empty value. The canned answers go with it and are set again.
        services_.cardDriver = {};
        services_.cardDriver.answer("iReadCardBas", {{0, localCard}});
        services_.cardDriver.answer("iVerifyPIN", {{0, ""}});
        j2(j2Request("<DKXXBZ>99</DKXXBZ><PWD>" + std::string(pwd) + "</PWD>"), "credential: 1");
        const auto entries = services_.cardDriver.entriesCalled();
        const bool checked = std::find(entries.begin(), entries.end(), "iVerifyPIN") != entries.end();
        EXPECT_EQ(checked, std::string(pwd) == "1") << pwd;
    }
    // A card read through the driver is sent as DKLX 1, while the typed credential above is sent
    // as 3.
    EXPECT_EQ(sentRequest().MSG.HEAD.DKLX, "1");
}

}  // namespace
}  // namespace vusk::identification
