/*
 * Drives the J2 and J11 handlers with request XML, a scripted operator, a fake card driver and a
 * canned back-end reply. J2 gets its credential through the operator, sends a query, then lets the
 * operator choose in the treatment dialog or passes the reply on; J11 takes its credential from
 * the request and shows no dialog. The tests read the dispatched request back into a bean and
 * compare the replies, whose failure form differs between the two. Settings are process-wide, so
 * SetUp saves them and TearDown puts them back.
 */
#include <gtest/gtest.h>

#include "core/process_state.h"
#include "core/settings.h"
#include "identification/treatment_fixtures.h"
#include "identification/treatment_query.h"
#include "messages/message_xml.h"
#include "support/clock_fixture.h"
#include "support/services_fixture.h"
#include "support/temp_root.h"

namespace vusk::identification {
namespace {

using test::gbk;

const std::string kDecl = "<?xml version=\"1.0\" encoding=\"GBK\"?>";
// A typed identity number of 15 digits: no infant age rule applies.
const char kTypedCredential[] = "credential: 6 \"440106900101123\" \"陈東瑋\"\n";
// The driver's answer to a QR look-up: eleven items.
const std::string kQrAnswer = "440100|440106199001011234|C1234567|ID99|" + gbk("陈東瑋") +
                              "|RESET|3.00|20200101|20300101|T1|D1";

// The VER of 9 does not come back: replies and sent requests carry 01.01. The extra elements land
// inside the HEAD of MSG, beside the other query fields.
std::string j2Request(const std::string& extra = "") {
    return kDecl + "<DATA><HEAD><VER>9</VER><APP>J2</APP><WorkDate>20240105</WorkDate><Reserve>R</Reserve></HEAD>"
                   "<MSG><HEAD><YLJGDM>H44</YLJGDM><JYRQ>20240105093000</JYRQ><MZZYBZ>1</MZZYBZ>" +
           extra + "</HEAD></MSG></DATA>";
}

// V1 holds the identity number or the QR text. Both it and the extra are pasted in unescaped, so
// they must already be valid XML.
std::string j11Request(const std::string& v1, const std::string& extra = "") {
    return kDecl + "<DATA><HEAD><APP>J11</APP><WorkDate>20240105</WorkDate></HEAD><MSG><HEAD><YLJGDM>H44</YLJGDM>"
                   "<BIZ>BIZ001</BIZ><V1>" + v1 + "</V1><V2>2</V2>" + extra + "</HEAD></MSG></DATA>";
}

// A J2 failure repeats the request's APP, WorkDate and Reserve but has no MSG part.
std::string j2Failure(const std::string& code, const std::string& detail) {
    return kDecl + "<DATA><HEAD><VER>01.01</VER><APP>J2</APP><WorkDate>20240105</WorkDate><Reserve>R</Reserve>"
                   "<ErrCode>" + code + "</ErrCode><ErrDetail>" + detail + "</ErrDetail></HEAD></DATA>";
}

// No APP, WorkDate or Reserve here, and an empty detail drops the ErrDetail element altogether.
std::string j11Failure(const std::string& detail) {
    return kDecl + "<DATA><HEAD><VER>01.01</VER><ErrCode>-1</ErrCode>" +
           (detail.empty() ? "" : "<ErrDetail>" + detail + "</ErrDetail>") + "</HEAD></DATA>";
}

class HandleTreatmentTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Copied before the first change, since TearDown restores from this copy.
        saved_ = core::settings();
        core::mutableSettingsForTesting().InstitutionKey = "73915284|6";
        // The blank after the comma must not matter: HIS2 is matched as a listed caller below.
        core::mutableSettingsForTesting().CardTypeCallers = "HIS1, HIS2";
        // Cleared so that a hid left by an earlier test cannot carry over into this one.
        core::LastHid() = "";
        services_.dispatchReply = reply_;
    }
    void TearDown() override { core::mutableSettingsForTesting() = saved_; }

    // The default hid holds a key after the bar; a test that passes plain H44 sees the configured
    // InstitutionKey sent instead.
    std::string j2(const std::string& indata, const std::string& script, const std::string& hid = "H44|k") {
        services_.operatorUi.setScript(script);
        const json::Value envelope = json::Value::object();
        std::string reply;
        HandleJ2(test::callOf(envelope, "J2", indata, hid), services_.services, reply);
        return reply;
    }
    std::string j11(const std::string& indata, const std::string& hid = "H44|k") {
        const json::Value envelope = json::Value::object();
        // Seeded so that a handler which leaves the reply alone can be told from one that empties
        // it.
        std::string reply = "as passed";
        HandleJ11(test::callOf(envelope, "J11", indata, hid), services_.services, reply);
        return reply;
    }
    messages::TI1InBean sentRequest(size_t i = 0) const {
        messages::TI1InBean bean;
        // The bounds-checked at throws when fewer requests were dispatched, which fails the test
        // instead of reading past the end.
        messages::XmlToBean(services_.dispatched.at(i).find("params")->textOf("indata"), bean);
        return bean;
    }
    std::string sentHid(size_t i = 0) const { return services_.dispatched.at(i).find("params")->textOf("hid"); }

    test::TempRoot root_;
    core::TSettings saved_;
    test::TestServices services_;
    const std::string reply_ = messages::BeanToXml(test::richTreatmentReply());
};

TEST_F(HandleTreatmentTest, J2OutcomesFollowTheRepliesByOutcomeTable) {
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
    // DKXXBZ 99 skips the treatment dialog, so those scripts end after the credential. Closing the
    // dialog answers code 1, the other failures -1. A back-end failure passes on its detail, but
    // its own VER, APP and WorkDate give way to those of the J2 form.
    for (const auto& c : cases) {
        services_.dispatchReply = c.dispatchReply;
        EXPECT_EQ(j2(j2Request(c.extra), c.script), c.reply) << c.what;
    }
}

TEST_F(HandleTreatmentTest, J2SendsTheReadCardAndAnswersTheChoice) {
    const std::string out = j2(j2Request("<ZXBXBZ>0</ZXBXBZ><ZHCXBZ>1</ZHCXBZ><FROM>OTHER</FROM>"),
                               kTypedCredential + std::string("treatment: type 1, ok"), "H44");
    ASSERT_EQ(services_.dispatched.size(), 1u);
    // The envelope's biztype is I2 although the message inside names I1 as its APP.
    EXPECT_EQ(services_.dispatched[0].find("params")->textOf("biztype"), "I2");
    EXPECT_EQ(sentHid(), "73915284|6");  // no key in hid: the configured code and key
    const auto sent = sentRequest();
    EXPECT_EQ(sent.HEAD.VER, "01.01");
    EXPECT_EQ(sent.HEAD.APP, "I1");
    EXPECT_EQ(sent.HEAD.WorkDate, "20240105");
    EXPECT_EQ(sent.MSG.HEAD.YLJGDM, "H44");
    EXPECT_EQ(sent.MSG.HEAD.DKLX, "3");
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
    services_.dispatchReply = "  " + reply_ + "\n";
    // Letter case counts: his1 does not match HIS1, so the reply passes through with its outer
    // blanks and line feed.
    const std::string unlisted = j2(j2Request("<DKXXBZ>99</DKXXBZ><FROM>his1</FROM>"), kTypedCredential);
    EXPECT_EQ(unlisted, services_.dispatchReply);  // byte for byte
    const std::string listed = j2(j2Request("<DKXXBZ>99</DKXXBZ><FROM>HIS2</FROM>"), kTypedCredential);
    // 11 is the length of the MSG and HEAD start tags together (5 + 6), so this points just inside
    // that HEAD. The card type becomes its first element, and the padding around the reply is
    // gone.
    const size_t at = reply_.find("<MSG><HEAD>") + 11;
    EXPECT_EQ(listed, reply_.substr(0, at) + "<DKLX>3</DKLX>" + reply_.substr(at));
}

TEST_F(HandleTreatmentTest, AFailureBetweenTheAnswerAndTheChoiceAnswersTheJ2Form) {
    // The script answers a message box where the treatment dialog comes: out of step.
    const std::string reply = j2(j2Request(), kTypedCredential + std::string("message: ok"));
    const std::string failure = j2Failure("-1", "operator script line 2");
    // Compared up to the end of the detail's known part, because the script error may go on after
    // the line number.
    EXPECT_TRUE(reply.starts_with(failure.substr(0, failure.find("</ErrDetail>")))) << reply;
}

TEST_F(HandleTreatmentTest, ACardReadThatRaisesAnswersTheJ2Form) {
    // The social-security card: a driver answer of fewer than eleven items raises.
    services_.cardDriver.answer("iReadCardBas", {{1, "440100|44010619900101123X|C1"}});
    // The driver reports a positive status with three items, so it is the item count that raises,
    // before a query is sent.
    const std::string reply = j2(j2Request(), "credential: 1");
    // The wording of the detail is left open; the code and the presence of the element are what
    // count.
    EXPECT_NE(reply.find("<ErrCode>-1</ErrCode>"), std::string::npos) << reply;
    EXPECT_NE(reply.find("<ErrDetail>"), std::string::npos) << reply;
    EXPECT_TRUE(services_.dispatched.empty());
}

TEST_F(HandleTreatmentTest, J11ReadsIdentityNumbersAndCardCodes) {
    test::FixedClock clock(test::localTimePoint(2024, 3, 5, 14, 30));
    services_.dispatchReply = "  " + reply_;  // a listed caller would see it compacted: J11 has none
    EXPECT_EQ(j11(j11Request("44010619900101123X"), "H44"), services_.dispatchReply);
    EXPECT_EQ(sentHid(), "73915284|6");
    auto sent = sentRequest();
    EXPECT_EQ(sent.HEAD.VER, "01.01");
    EXPECT_EQ(sent.HEAD.APP, "I1");
    // The request came with WorkDate 20240105, yet J11 does not pass it on.
    EXPECT_EQ(sent.HEAD.WorkDate, "");
    EXPECT_EQ(sent.MSG.HEAD.DKLX, "4");
    EXPECT_EQ(sent.MSG.HEAD.SFZH, "44010619900101123X");
    // The day comes from the fixed clock, and the time below is that day with zeros because the
    // request has no V3.
    EXPECT_EQ(sent.MSG.HEAD.FKRQ, "20240305");
    EXPECT_EQ(sent.MSG.HEAD.JYRQ, "20240305000000");
    // This is the request's V2.
    EXPECT_EQ(sent.MSG.HEAD.MZZYBZ, "2");
    EXPECT_EQ(sent.MSG.HEAD.ZXBXBZ, "0");
    EXPECT_EQ(sent.MSG.HEAD.ZHCXBZ, "1");
    EXPECT_TRUE(services_.operatorUi.shown().empty());  // never the dialog

    // Queued before the call, since the QR text below makes the handler ask the driver during it.
    services_.cardDriver.answer("iReadQRInfoBas", {{12, kQrAnswer}});
    j11(j11Request("QR0123456789abcdef", "<V3>20240101120000</V3>"));
    ASSERT_EQ(services_.cardDriver.calls().size(), 1u);
    EXPECT_EQ(services_.cardDriver.calls()[0].argument, "QR0123456789abcdef");
    EXPECT_EQ(services_.cardDriver.calls()[0].answerBytes, 2048u);
    // Index 1, because the request for the identity number is still first in the list.
    sent = sentRequest(1);
    EXPECT_EQ(sent.MSG.HEAD.DKLX, "4");
    // Card number and name are the third and fifth items of the driver's answer, and the V3 given
    // replaces the clock's date in JYRQ.
    EXPECT_EQ(sent.MSG.HEAD.SBKH, "C1234567");
    EXPECT_EQ(sent.MSG.HEAD.RYXM, gbk("陈東瑋"));
    EXPECT_EQ(sent.MSG.HEAD.JYRQ, "20240101120000");
}

TEST_F(HandleTreatmentTest, J11FailuresCarryOnlyVersionCodeAndDetail) {
    services_.cardDriver.answer("iReadQRInfoBas", {{-3, gbk("二维码已失效")}});
    // A negative status turns the driver's text into the detail of the reply.
    EXPECT_EQ(j11(j11Request("QR1")), j11Failure(gbk("二维码已失效")));
    EXPECT_EQ(j11(j11Request("  ")), j11Failure(gbk("电子社保卡码或身份证号为空")));
    services_.dispatchReply = kDecl + "<DATA><HEAD><ErrCode>-1</ErrCode><ErrDetail>E</ErrDetail></HEAD></DATA>";
    // The 15-digit number is accepted as well; the back end's failure is rewritten to the short
    // form with its detail E kept.
    EXPECT_EQ(j11(j11Request("440106900101123")), j11Failure("E"));

    const std::string other = kDecl + "<DATA><MSG><HEAD><BIZ>BIZ002</BIZ><V1>1</V1></HEAD></MSG></DATA>";
    // Equal to the seed in j11, so a BIZ002 request leaves the reply untouched.
    EXPECT_EQ(j11(other), "as passed");
    // A J2 card read that raises is answered with a failure reply, but here the Error reaches the
    // caller.
    EXPECT_THROW(j11(j11Request("1", "<INT1>x</INT1>")), Error);
}

}  // namespace
}  // namespace vusk::identification
