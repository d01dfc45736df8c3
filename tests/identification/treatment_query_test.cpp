#include "identification/treatment_query.h"

#include <gtest/gtest.h>

#include "core/process_state.h"
#include "core/settings.h"
#include "identification/treatment_fixtures.h"
#include "identification/treatment_request.h"
#include "messages/message_xml.h"
#include "support/services_fixture.h"
#include "support/temp_root.h"

namespace vusk::identification {
namespace {

using test::gbk;

const std::string kDecl = "<?xml version=\"1.0\" encoding=\"GBK\"?>";

class TreatmentQueryTest : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = core::settings();
        core::mutableSettingsForTesting().ClaimPageAddress = "http://ybonestop.local:8102";
        core::LastHid() = "";
    }
    void TearDown() override { core::mutableSettingsForTesting() = saved_; }

    std::string show(const std::string& reply, const char* script) {
        services_.operatorUi.setScript(script);
        return ShowTreatmentDialog(services_.operatorUi, reply);
    }
    const ui::TreatmentDialogState& recordedState(size_t i) const {
        return std::get<ui::TreatmentDialogRequest>(services_.operatorUi.shown().at(i).request).state;
    }

    test::TempRoot root_;
    core::TSettings saved_;
    test::TestServices services_;
    const std::string reply_ = messages::BeanToXml(test::richTreatmentReply());
};

TEST_F(TreatmentQueryTest, OkWritesTheChoiceBackIntoTheReply) {
    const std::string out = show(reply_, "treatment: type 1, disease 2, ok");
    messages::TI1OutBean expected = test::richTreatmentReply();
    expected.MSG.DETAIL.remove(1);
    expected.MSG.DETAIL[0].YLLB = gbk("14^门诊大病");
    expected.MSG.DETAIL[0].JBMC = gbk("14|M01^高血压$14|M03^冠心病");
    EXPECT_EQ(out, messages::BeanToXml(expected));

    // The record: the state after showing, then after each action.
    const auto& shown = services_.operatorUi.shown();
    ASSERT_EQ(shown.size(), 4u);
    EXPECT_EQ(shown[0].answer, "shown");
    EXPECT_EQ(recordedState(0).selectedType, 1);
    EXPECT_EQ(shown[1].answer, "type 1");
    EXPECT_EQ(recordedState(1).selectedType, 0);
    EXPECT_EQ(shown[2].answer, "disease 2");
    EXPECT_FALSE(recordedState(2).diseases[1].checked);
    EXPECT_EQ(shown[3].answer, "ok");
}

TEST_F(TreatmentQueryTest, TheCloseBoxAnswersGiveUpWithEveryRecord) {
    messages::TI1OutBean expected = test::richTreatmentReply();
    expected.HEAD.ErrCode = "1";
    expected.HEAD.ErrDetail = gbk("用户放弃");
    EXPECT_EQ(show(reply_, "treatment: type 1, category 1, cancel"), messages::BeanToXml(expected));
    EXPECT_EQ(show(reply_, ""), messages::BeanToXml(expected));  // a used-up script: the close box
    EXPECT_EQ(services_.operatorUi.shown().back().answer, "cancel");
}

TEST_F(TreatmentQueryTest, OkWithoutDetailRecordsAnswersTheReplyAsItIs) {
    const std::string reply = kDecl + "<DATA><HEAD><VER>01.01</VER><ErrCode>0</ErrCode></HEAD><MSG><HEAD>"
                                      "<YLJGDM>H1</YLJGDM></HEAD></MSG></DATA>";
    EXPECT_EQ(show(reply, "treatment: ok"), reply);
}

TEST_F(TreatmentQueryTest, ClaimOpensThePageWithTheLastIdentityCodeAndNoKey) {
    core::LastHid() = "H4401060001|73915284";
    auto rich = test::richTreatmentReply();
    rich.MSG.HEAD.YLJGDM = "H1";
    show(messages::BeanToXml(rich), "treatment: claim, ok");
    const auto& shown = services_.operatorUi.shown();
    ASSERT_EQ(shown.size(), 4u);
    EXPECT_EQ(shown[1].kind(), "claim-page");
    EXPECT_EQ(std::get<ui::ClaimPageRequest>(shown[1].request).url,
              "http://ybonestop.local:8102?name=%E9%99%88%E6%9D%B1%E7%91%8B&idCard=440106199001011234"
              "&yydm=H4401060001");

    core::mutableSettingsForTesting().ClaimPageAddress = "file:///etc/passwd";
    services_.operatorUi.setScript("treatment: claim, ok\nmessage: ok");
    ShowTreatmentDialog(services_.operatorUi, reply_);
    EXPECT_EQ(services_.operatorUi.shown()[5].kind(), "message");
    EXPECT_EQ(std::get<ui::MessageBoxRequest>(services_.operatorUi.shown()[5].request).caption, gbk("提示"));
    EXPECT_EQ(services_.operatorUi.remainingAnswers(), 0u);
}

TEST_F(TreatmentQueryTest, ScriptOutOfStepWithTheDialogThrows) {
    services_.operatorUi.setScript("treatment: type 3, ok");
    EXPECT_THROW(ShowTreatmentDialog(services_.operatorUi, reply_), Error);
    services_.operatorUi.setScript("message: ok");
    EXPECT_THROW(ShowTreatmentDialog(services_.operatorUi, reply_), Error);
}

TEST_F(TreatmentQueryTest, OnlyASoundSuccessShowsTheDialog) {
    const std::string failed = kDecl + "<DATA><HEAD><ErrCode>-1</ErrCode><ErrDetail>x</ErrDetail></HEAD></DATA>";
    const std::string cut = reply_.substr(0, reply_.size() - 9);
    const std::string noCode = kDecl + "<DATA><HEAD><VER>01.01</VER></HEAD></DATA>";
    for (const std::string& reply : {failed, cut, noCode, std::string("not a message")}) {
        EXPECT_EQ(ShowTreatmentIfOk(services_.operatorUi, reply), reply);
    }
    EXPECT_TRUE(services_.operatorUi.shown().empty());
    EXPECT_NE(ShowTreatmentIfOk(services_.operatorUi, reply_), reply_);  // close box: 用户放弃
    EXPECT_EQ(services_.operatorUi.shown().size(), 2u);
}

TEST_F(TreatmentQueryTest, RepliesThatCannotCountAsAnAnswerAreNamed) {
    EXPECT_EQ(i1ReplyFault(reply_), "");
    EXPECT_EQ(i1ReplyFault("  \r\n" + reply_.substr(0, reply_.size() - 7) + "</data>\r\n "), "");
    for (const std::string& bad :
         {std::string(), reply_.substr(0, reply_.size() - 1), std::string("</DATA>"),
          kDecl + "<DATA><HEAD><ErrCode></ErrCode></HEAD></DATA>",
          std::string("<DATA><HEAD><ErrCode>0</ErrCode></HEAD></DATA>")}) {
        EXPECT_NE(i1ReplyFault(bad), "") << bad;
    }
}

TEST_F(TreatmentQueryTest, TheEnvelopeCarriesCodeAndRequestUnchanged) {
    const std::string hid = "H'1\\|k" + gbk("乗");  // quote, backslash, trail byte 0x5C
    const std::string xml = kDecl + "<DATA><MSG><HEAD><RYXM>a'b\\n\\u0041\"" + gbk("乗") + "</RYXM></HEAD></MSG></DATA>";
    std::string reply;
    DispatchI1Request(services_.services, hid, xml, reply);
    ASSERT_EQ(services_.dispatched.size(), 1u);
    const json::Value& sent = services_.dispatched[0];
    EXPECT_EQ(sent.textOf("functionname"), "bizbuss");
    const json::Value* params = sent.find("params");
    ASSERT_NE(params, nullptr);
    EXPECT_EQ(params->textOf("hid"), hid);
    EXPECT_EQ(params->textOf("biztype"), "I2");
    EXPECT_EQ(params->textOf("indata"), xml);
    EXPECT_FALSE(params->textOf("ip").empty());
}

TEST_F(TreatmentQueryTest, The99MarkerAnswersTheBackEndsReplyWithoutTheDialog) {
    services_.dispatchReply = reply_;
    messages::TJ2InBean request;
    request.MSG.HEAD.DKXXBZ = "99";
    TCardOut card;
    card.DKLX = "1";
    std::string reply;
    QueryTreatmentI1(services_.services, "H1|k", request, card, reply);
    EXPECT_EQ(reply, reply_);
    EXPECT_TRUE(services_.operatorUi.shown().empty());
    messages::TI1InBean sent;
    messages::XmlToBean(services_.dispatched[0].find("params")->textOf("indata"), sent);
    EXPECT_EQ(sent.HEAD.APP, "I1");
    EXPECT_EQ(sent.MSG.HEAD.DKLX, "1");

    request.MSG.HEAD.DKXXBZ = "";
    services_.operatorUi.setScript("treatment: ok");
    QueryTreatmentI1(services_.services, "H1|k", request, card, reply);
    EXPECT_NE(reply, reply_);
    EXPECT_EQ(services_.operatorUi.shown().size(), 2u);
}

}  // namespace
}  // namespace vusk::identification
