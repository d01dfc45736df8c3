#include "identification/treatment_request.h"

#include <gtest/gtest.h>

#include "core/settings.h"
#include "identification/treatment_fixtures.h"
#include "messages/message_xml.h"
#include "support/clock_fixture.h"

namespace vusk::identification {
namespace {

using test::gbk;

TEST(DefaultHid, KeepsAKeyedCodeAndOtherwiseTakesTheConfiguredOne) {
    core::TSettings& settings = core::mutableSettingsForTesting();
    const std::string saved = settings.InstitutionKey;
    settings.InstitutionKey = "73915284|6";
    const std::string trail = gbk("東");  // trail byte 0x7C is no bar
    struct Case {
        std::string hid, result;
    } cases[] = {
        {"H1|k", "H1|k"}, {"|", "|"}, {"H1|", "H1|"}, {"H1", "73915284|6"}, {"", "73915284|6"},
        {"H" + trail, "73915284|6"}, {trail + "|k", trail + "|k"},
    };
    for (const auto& c : cases) EXPECT_EQ(DefaultHid(c.hid), c.result) << c.hid;
    settings.InstitutionKey = saved;
}

messages::TJ2InBean j2Request() {
    messages::TJ2InBean request;
    request.HEAD = {"9.9", "J2", "20240105", "R1", "E", "D"};
    auto& h = request.MSG.HEAD;
    h.YLJGDM = "H44";
    h.JYRQ = "20240105093000";
    h.MZZYBZ = "1";
    h.ZXBXBZ = "0";
    h.ZHCXBZ = "1";
    h.DKXXBZ = "";
    h.PWD = "1";
    h.FROM = "HIS";
    return request;
}

TCardOut card(const char* dklx) {
    TCardOut c;
    c.Code = 1;
    c.DKLX = dklx;
    c.SBKID = "TOKEN'\\u0041";
    c.SBKH = "K1";
    c.FKRQ = "20200101";
    c.SFZH = "440106199001011234";
    c.RYXM = gbk("陈東瑋");
    c.KFWXX = "440100";
    return c;
}

TEST(I1Request, CopiesTheJ2HeadAndCarriesTheVoucherFieldsForCardType5Only) {
    const std::string body = "<YLJGDM>H44</YLJGDM><DKLX>%</DKLX><SBKID>TOKEN&apos;\\u0041</SBKID><SBKH>K1</SBKH>"
                             "<FKRQ>20200101</FKRQ><SFZH>440106199001011234</SFZH><RYXM>" + gbk("陈東瑋") +
                             "</RYXM><JYRQ>20240105093000</JYRQ><MZZYBZ>1</MZZYBZ><ZXBXBZ>0</ZXBXBZ>"
                             "<ZHCXBZ>1</ZHCXBZ>";
    const std::string head = "<?xml version=\"1.0\" encoding=\"GBK\"?><DATA><HEAD><VER>01.01</VER><APP>I1</APP>"
                             "<WorkDate>20240105</WorkDate><Reserve>R1</Reserve><ErrCode>E</ErrCode>"
                             "<ErrDetail>D</ErrDetail></HEAD><MSG><HEAD>";
    const auto with = [&](const char* dklx, const std::string& extra) {
        std::string b = body;
        b.replace(b.find('%'), 1, dklx);
        return head + b + extra + "</HEAD></MSG></DATA>";
    };
    for (const char* dklx : {"1", "3", "4", "6", "7", ""}) {
        std::string expected = with(dklx, "");
        if (*dklx == '\0') expected = expected.replace(expected.find("<DKLX></DKLX>"), 13, "");
        EXPECT_EQ(messages::BeanToXml(buildI1Request(j2Request(), card(dklx))), expected) << dklx;
    }
    EXPECT_EQ(messages::BeanToXml(buildI1Request(j2Request(), card("5"))),
              with("5", "<PRV2>TOKEN&apos;\\u0041</PRV2><PRV3>440100</PRV3>"));
}

TEST(J11Request, FillsTheJ2FormWithTodayForAnEmptyV3) {
    test::FixedClock clock(test::localTimePoint(2024, 3, 5, 14, 30, 0));
    messages::TJ11InBean j11;
    j11.HEAD = {"X", "J11", "20000101", "R", "", ""};  // not used
    j11.MSG.HEAD.YLJGDM = "H44";
    j11.MSG.HEAD.BIZ = "BIZ001";
    j11.MSG.HEAD.V1 = "440106199001011234";
    j11.MSG.HEAD.V2 = "2";
    auto j2 = j11TreatmentRequest(j11);
    EXPECT_EQ(messages::BeanToXml(j2),
              "<?xml version=\"1.0\" encoding=\"GBK\"?><DATA><HEAD><VER>01.01</VER></HEAD><MSG><HEAD>"
              "<YLJGDM>H44</YLJGDM><JYRQ>20240305000000</JYRQ><MZZYBZ>2</MZZYBZ><ZXBXBZ>0</ZXBXBZ>"
              "<ZHCXBZ>1</ZHCXBZ><DKXXBZ>99</DKXXBZ></HEAD></MSG></DATA>");
    j11.MSG.HEAD.V3 = "20240101120000";
    EXPECT_EQ(j11TreatmentRequest(j11).MSG.HEAD.JYRQ, "20240101120000");

    TCardOut read = card("4");
    const auto i1 = buildI1Request(j2, read);
    EXPECT_EQ(i1.HEAD.VER, "01.01");
    EXPECT_EQ(i1.HEAD.APP, "I1");
    EXPECT_EQ(i1.HEAD.WorkDate, "");
    EXPECT_EQ(i1.MSG.HEAD.DKLX, "4");
    EXPECT_EQ(i1.MSG.HEAD.ZXBXBZ, "0");
    EXPECT_EQ(i1.MSG.HEAD.ZHCXBZ, "1");
}

TEST(J11Request, ReadsIdentityNumbersAsTheyAreAndOtherTextsAsCardCodes) {
    struct Case {
        const char* v1;
        int readType;
        std::string data;
    } cases[] = {
        {"440106199001011234", kReadPlainIdNumber, "440106199001011234"},
        {"44010619900101123X", kReadPlainIdNumber, "44010619900101123X"},
        {"44010619900101123x", kReadPlainIdNumber, "44010619900101123x"},
        {"440106900101123", kReadPlainIdNumber, "440106900101123"},
        {" 440106900101123 ", kReadPlainIdNumber, "440106900101123"},
        {"4401069001011234", kReadSocialCardQr, "0^^4401069001011234"},
        {"X40106199001011234", kReadSocialCardQr, "0^^X40106199001011234"},
        {"44010619900101123Y", kReadSocialCardQr, "0^^44010619900101123Y"},
        {"QR:abc^^def", kReadSocialCardQr, "0^^QR:abc^^def"},
        {"", 0, ""},
        {" \t\r\n", 0, ""},
    };
    for (const auto& c : cases) {
        const J11Read read = j11Read(c.v1);
        EXPECT_EQ(read.readType, c.readType) << c.v1;
        EXPECT_EQ(read.data, c.data) << c.v1;
    }
}

}  // namespace
}  // namespace vusk::identification
