#include "identification/treatment_after_read.h"

#include <gtest/gtest.h>

#include "core/settings.h"
#include "identification/read_identity.h"
#include "platform/encoding.h"

namespace vusk::identification {
namespace {

std::string gbk(const char* utf8) { return platform::utf8ToGbk(utf8); }

TEST(TreatmentAfterRead, J1ReplyBecomesAnI1Request) {
    const platform::TDateTime now = platform::encodeDateTime({2024, 3, 7, 9, 8, 7, 0});
    EXPECT_EQ(treatmentRequestFromJ1Reply("<HEAD><APP>j1</APP></HEAD><MSG><HEAD><CSRQ>19800215</CSRQ><X/></csrq>",
                                          now),
              "<HEAD><APP>I1</APP></HEAD><MSG><HEAD><CSRQ>19800215</CSRQ><JYRQ>20240307090807</JYRQ>"
              "<MZZYBZ>0</MZZYBZ><ZHCXBZ>0</ZHCXBZ><X/></csrq><JYRQ>20240307090807</JYRQ><MZZYBZ>0</MZZYBZ>"
              "<ZHCXBZ>0</ZHCXBZ>");
    EXPECT_EQ(treatmentRequestFromJ1Reply("<APP>J0</APP>", now), "<APP>J0</APP>");
}

TEST(TreatmentAfterRead, GoesOutOnlyForAnAskedSuccessfulRead) {
    const std::string head = "<?xml version=\"1.0\" encoding=\"GBK\"?><DATA><HEAD><ErrCode>";
    const std::string ok = head + "0</ErrCode></HEAD></DATA>";
    struct Case {
        std::string reply;
        bool flag, dialogSwitch, expected;
    };
    const Case cases[] = {
        {ok, true, true, true},
        {ok, false, true, false},
        {ok, true, false, false},
        {head + "-1</ErrCode></HEAD></DATA>", true, true, false},  // failed read
        {head + "1</ErrCode></HEAD></DATA>", true, true, false},   // failed face check
        {"", true, true, false},
    };
    for (const Case& c : cases) {
        core::mutableSettingsForTesting().TreatmentDialogSwitch = c.dialogSwitch;
        EXPECT_EQ(wantsTreatmentQuery(c.reply, c.flag), c.expected) << c.reply << c.flag << c.dialogSwitch;
    }
    core::mutableSettingsForTesting() = core::TSettings();
}

TEST(ReadIdentitySteps, RequestAndStopMarkers) {
    EXPECT_EQ(identityRequestXml(0),
              "<?xml version=\"1.0\" encoding=\"GBK\"?><DATA><HEAD><VER>01.01</VER><APP>J1</APP><WorkDate>20111103"
              "</WorkDate><Reserve></Reserve><ErrCode>0</ErrCode><ErrDetail></ErrDetail></HEAD> <MSG><HEAD><PWD>1"
              "</PWD></HEAD></MSG></DATA>");
    for (int flag : {1, -1, 2}) EXPECT_NE(identityRequestXml(flag).find("<PWD>0</PWD>"), std::string::npos);
    for (const char* marker : {"用户放弃", "重新扫码", "格式异常", "密码错误", "PIN校验失败"})
        EXPECT_TRUE(containsStopMarker("<ErrDetail>" + gbk(marker) + "</ErrDetail>")) << marker;
    EXPECT_FALSE(containsStopMarker("<ErrDetail>pin" + gbk("校验") + "</ErrDetail>"));  // exact case
    EXPECT_FALSE(containsStopMarker(gbk("读卡成功")));
}

}  // namespace
}  // namespace vusk::identification
