#include "identification/treatment_dialog.h"

#include <gtest/gtest.h>

#include <vector>

#include "identification/treatment_fixtures.h"
#include "identification/treatment_lists.h"

namespace vusk::identification {
namespace {

using test::gbk;
using test::richTreatmentReply;
using test::treatmentDetail;

std::vector<std::string> texts(const std::vector<ui::CheckItem>& items, bool checkedOnly = false) {
    std::vector<std::string> out;
    for (const auto& item : items) {
        if (!checkedOnly || item.checked) out.push_back(item.text);
    }
    return out;
}

// ---- List texts --------------------------------------------------------

TEST(TreatmentLists, SplitsLikeTheDialogsStringLists) {
    const std::string trail = gbk("陈東瑋");  // trail bytes 0x7C
    struct Case {
        std::string text;
        char separator;
        std::vector<std::string> items;
    } cases[] = {
        {"", '$', {}},
        {"a", '$', {"a"}},
        {"a$", '$', {"a"}},
        {"a$$b", '$', {"a", "", "b"}},
        {"$a", '$', {"", "a"}},
        {"a\r\nb\rc\nd", '$', {"a", "b", "c", "d"}},
        {"a$\r\nb", '$', {"a", "", "b"}},
        {"a$$", '$', {"a", ""}},
        {"14|" + trail + "|x", '|', {"14", trail, "x"}},
        {"info-99|a-b", '-', {"info", "99|a", "b"}},
    };
    for (const auto& c : cases) EXPECT_EQ(splitItems(c.text, c.separator), c.items) << c.text;
    EXPECT_EQ(codeOf(gbk("14^门诊大病")), "14");
    EXPECT_EQ(codeOf("plain"), "");
    EXPECT_EQ(codeOf(gbk("乛^x")), gbk("乛"));  // trail byte 0x5E is no caret
}

// ---- The dialog --------------------------------------------------------

class TreatmentDialogTest : public ::testing::Test {
protected:
    TF_display open(const messages::TI1OutBean& reply) {
        TF_display dialog(reply, hooks());
        dialog.FormShow();
        return dialog;
    }
    ClaimPageHooks hooks() {
        return {.lastHid = [this] { return lastHid; },
                .claimPageAddress = [this] { return address; },
                .open = [this](const std::string& url) { opened.push_back(url); },
                .tell = [this](const std::string& message) { told.push_back(message); }};
    }

    std::string lastHid;
    std::string address = "http://ybonestop.local:8102";
    std::vector<std::string> opened, told;
};

TEST_F(TreatmentDialogTest, FillsTheHeaderAndPreselectsTheEmployeeType) {
    auto dialog = open(richTreatmentReply());
    const auto& s = dialog.state();
    EXPECT_EQ(s.E_ryxm, gbk("陈東瑋"));
    EXPECT_EQ(s.E_csrq, "1990-01-01");
    EXPECT_EQ(s.E_yhmc, gbk("工商银行"));
    EXPECT_EQ(s.E_result, "0");
    EXPECT_EQ(s.insuranceTypes, (std::vector{gbk("390^城乡居民基本医疗保险"), gbk("310^职工基本医疗保险")}));
    EXPECT_EQ(s.selectedType, 1);
    EXPECT_EQ(s.GRZHYE, "880.25");
    EXPECT_EQ(s.CBRQ, "2015-03-01");
    EXPECT_EQ(s.M_fjxx, gbk("职工附加信息"));
    EXPECT_EQ(texts(s.categories, true), std::vector{gbk("11^普通门诊")});
    EXPECT_EQ(texts(s.diseases), (std::vector{gbk("J00^感冒"), gbk("J01^咽炎")}));
    EXPECT_EQ(texts(s.diseases, true), std::vector{gbk("J00^感冒")});
    EXPECT_EQ(s.visitLines, (std::vector{gbk("全年通用提示"), gbk("普通门诊提示")}));
    EXPECT_EQ(dialog.HospitalCode(), "H44010600012");
}

TEST_F(TreatmentDialogTest, PreselectionFollowsTheLastEmployeeThenTheLastResidentType) {
    const char* kEmployee = "310^职工基本医疗保险";
    const char* kResident = "390^城乡居民基本医疗保险";
    struct Case {
        std::vector<const char*> types;
        int chosen;
    } cases[] = {
        {{kResident, kEmployee}, 1},  {{kEmployee, kResident}, 0}, {{"A^a", "B^b"}, 0},
        {{"A^a", kResident, "B^b", kResident}, 3}, {{kEmployee, "A^a", kEmployee, kResident}, 2},
    };
    for (const auto& c : cases) {
        messages::TI1OutBean reply;
        for (const char* type : c.types) reply.MSG.DETAIL.add() = treatmentDetail(type);
        EXPECT_EQ(open(reply).state().selectedType, c.chosen) << c.types.size();
    }
}

TEST_F(TreatmentDialogTest, MajorOutpatientChecksEveryDiseaseAndLetsThemToggleFreely) {
    auto dialog = open(richTreatmentReply());
    dialog.chooseType(0);
    const auto& s = dialog.state();
    EXPECT_EQ(texts(s.categories, true), std::vector{gbk("14^门诊大病")});
    EXPECT_EQ(texts(s.diseases, true), (std::vector{gbk("M01^高血压"), gbk("M02^糖尿病"), gbk("M03^冠心病")}));
    EXPECT_EQ(s.M_fjxx, gbk("居民附加信息"));
    EXPECT_EQ(s.visitLines, (std::vector{gbk("年度门诊已报销100元"), gbk("大病起付线已达")}));
    for (size_t i : {0, 1, 2}) dialog.clickDisease(i);
    EXPECT_TRUE(texts(s.diseases, true).empty());
    dialog.clickDisease(1);
    EXPECT_EQ(texts(s.diseases, true), std::vector{gbk("M02^糖尿病")});
}

TEST_F(TreatmentDialogTest, ChoosingTheChosenTypeAgainKeepsTheOperatorsChecks) {
    auto dialog = open(richTreatmentReply());
    dialog.clickCategory(1);
    dialog.chooseType(1);  // the type already chosen: a radio group reports no change
    EXPECT_EQ(texts(dialog.state().categories, true), std::vector{gbk("13^门诊特定病种")});
    dialog.chooseType(0);
    dialog.clickDisease(1);
    dialog.chooseType(0);
    EXPECT_EQ(texts(dialog.state().diseases, true), (std::vector{gbk("M01^高血压"), gbk("M03^冠心病")}));
}

TEST_F(TreatmentDialogTest, OtherCategoriesKeepExactlyOneCheck) {
    auto dialog = open(richTreatmentReply());
    const auto& s = dialog.state();
    dialog.clickDisease(1);
    EXPECT_EQ(texts(s.diseases, true), std::vector{gbk("J01^咽炎")});
    dialog.clickDisease(1);  // the checked one stays checked
    EXPECT_EQ(texts(s.diseases, true), std::vector{gbk("J01^咽炎")});
    dialog.clickCategory(1);
    EXPECT_EQ(texts(s.categories, true), std::vector{gbk("13^门诊特定病种")});
    EXPECT_EQ(texts(s.diseases, true), std::vector{gbk("T01^肾透析")});
    EXPECT_EQ(s.visitLines, (std::vector{gbk("全年通用提示"), gbk("特定病种提示")}));
    dialog.clickCategory(1);
    EXPECT_EQ(texts(s.categories, true), std::vector{gbk("13^门诊特定病种")});
    dialog.clickCategory(7);  // out of range: nothing
    dialog.clickDisease(7);
    EXPECT_EQ(texts(s.diseases, true), std::vector{gbk("T01^肾透析")});
}

TEST_F(TreatmentDialogTest, ATypeWithoutVisitInformationClearsMemoAndVisitList) {
    auto reply = richTreatmentReply();
    reply.MSG.DETAIL[0].YBXX = "";
    reply.MSG.DETAIL[1].YBXX = gbk("只有附加信息");
    auto dialog = open(reply);
    EXPECT_EQ(dialog.state().M_fjxx, gbk("只有附加信息"));
    EXPECT_TRUE(dialog.state().visitLines.empty());
    dialog.chooseType(0);
    EXPECT_EQ(dialog.state().M_fjxx, "");
    EXPECT_TRUE(dialog.state().visitLines.empty());
}

TEST_F(TreatmentDialogTest, DamagedRecordsAreSkippedAndTheDefaultChecksStillHappen) {
    auto reply = richTreatmentReply();
    auto& employee = reply.MSG.DETAIL[1];
    employee.JBMC = gbk("11$$11|J00^感冒$11|$11|J01^咽炎\r\n11|J02^鼻炎");
    employee.YBXX = gbk("附加-99$$11|普通门诊提示$11");
    auto dialog = open(reply);
    const auto& s = dialog.state();
    EXPECT_EQ(texts(s.diseases), (std::vector{gbk("J00^感冒"), gbk("J01^咽炎"), gbk("J02^鼻炎")}));
    EXPECT_EQ(texts(s.diseases, true), std::vector{gbk("J00^感冒")});
    EXPECT_EQ(s.visitLines, std::vector{gbk("普通门诊提示")});
}

TEST_F(TreatmentDialogTest, BadDatesAndAmountsAreShownNotFatal) {
    auto reply = richTreatmentReply();
    auto& employee = reply.MSG.DETAIL[1];
    struct Case {
        const char* cbrq;
        const char* shown;
        const char* grzhye;
        const char* amount;
    } cases[] = {
        {"20150230", "20150230", "abc", "0"},       {"2015-3-1", "2015-3-1", "", "0"},
        {"2015", "2015", "1e3", "1000"},           {"20150301120000", "2015-03-01", " 12.50 ", "12.5"},
        {"", "", "-0.5", "-0.5"},                  {"2015030x", "2015030x", "inf", "0"},
    };
    for (const auto& c : cases) {
        employee.CBRQ = c.cbrq;
        employee.GRZHYE = c.grzhye;
        auto dialog = open(reply);
        EXPECT_EQ(dialog.state().CBRQ, c.shown) << c.cbrq;
        EXPECT_EQ(dialog.state().GRZHYE, c.amount) << c.grzhye;
    }
}

TEST_F(TreatmentDialogTest, LongTextsAreCutByCharacters) {
    auto reply = richTreatmentReply();
    std::string longName;
    for (int i = 0; i < 210; ++i) longName += gbk("病");
    auto& employee = reply.MSG.DETAIL[1];
    employee.JBMC = "11|J09^ " + longName;
    std::string longUnit;
    for (int i = 0; i < 2001; ++i) longUnit += gbk("单");
    employee.DWMC = longUnit;
    auto dialog = open(reply);
    ASSERT_EQ(dialog.state().diseases.size(), 1u);
    EXPECT_EQ(dialog.state().diseases[0].text, "J09^" + longName.substr(0, 2 * 199));  // blank, then 199 characters
    EXPECT_EQ(dialog.state().DWMC, longUnit.substr(0, 2 * 2000));
    dialog.writeChoice(reply);
    EXPECT_EQ(reply.MSG.DETAIL[0].JBMC, "11|J09^" + longName.substr(0, 2 * 199));
}

TEST_F(TreatmentDialogTest, EveryTypeBeyondTheSeventhShowsItsOwnData) {
    messages::TI1OutBean reply;
    for (int i = 0; i < 9; ++i) {
        auto& d = reply.MSG.DETAIL.add();
        d = treatmentDetail("A^a");
        d.XZDM = "T" + std::to_string(i) + "^type";
        d.DWMC = "unit" + std::to_string(i);
        d.YLLB = "C" + std::to_string(i) + "^cat";
    }
    auto dialog = open(reply);
    dialog.chooseType(8);
    EXPECT_EQ(dialog.state().DWMC, "unit8");
    EXPECT_EQ(texts(dialog.state().categories, true), std::vector<std::string>{"C8^cat"});
    dialog.writeChoice(reply);
    ASSERT_EQ(reply.MSG.DETAIL.count(), 1u);
    EXPECT_EQ(reply.MSG.DETAIL[0].XZDM, "T8^type");
    EXPECT_EQ(reply.MSG.DETAIL[0].YLLB, "C8^cat");
}

TEST_F(TreatmentDialogTest, OkKeepsTheChosenTypesRecordsWithTheChoice) {
    auto reply = richTreatmentReply();
    reply.MSG.DETAIL.add() = reply.MSG.DETAIL[0];  // a second 390 record
    auto dialog = open(reply);
    dialog.chooseType(0);
    dialog.clickDisease(1);  // uncheck M02
    dialog.writeChoice(reply);
    ASSERT_EQ(reply.MSG.DETAIL.count(), 2u);
    for (const auto& d : reply.MSG.DETAIL) {
        EXPECT_EQ(d.XZDM, gbk("390^城乡居民基本医疗保险"));
        EXPECT_EQ(d.YLLB, gbk("14^门诊大病"));
        EXPECT_EQ(d.JBMC, gbk("14|M01^高血压$14|M03^冠心病"));
        EXPECT_EQ(d.YBXX, richTreatmentReply().MSG.DETAIL[0].YBXX);  // untouched
    }
}

TEST_F(TreatmentDialogTest, NoCheckedDiseaseOrNoTypeWritesEmptyOrNothing) {
    auto reply = richTreatmentReply();
    auto dialog = open(reply);
    dialog.chooseType(0);
    for (size_t i : {0, 1, 2}) dialog.clickDisease(i);
    dialog.writeChoice(reply);
    EXPECT_EQ(reply.MSG.DETAIL[0].JBMC, "");

    messages::TI1OutBean empty;
    empty.HEAD.ErrCode = "0";
    auto none = open(empty);
    EXPECT_EQ(none.state().selectedType, -1);
    none.chooseType(0);
    none.writeChoice(empty);
    EXPECT_EQ(empty.MSG.DETAIL.count(), 0u);
}

// ---- The claim page ----------------------------------------------------

TEST(ClaimPage, EncodesTheValuesAndOpensOnlyWebAddresses) {
    EXPECT_EQ(claimPageUrl("http://h:8102", gbk("陈東瑋"), "44010619900101123X", "H1"),
              "http://h:8102?name=%E9%99%88%E6%9D%B1%E7%91%8B&idCard=44010619900101123X&yydm=H1");
    EXPECT_EQ(claimPageUrl("HTTPS://h/p?x=1", "a&yydm=evil#f", "1 2", "a-b_c.d~"),
              "HTTPS://h/p?x=1?name=a%26yydm%3Devil%23f&idCard=1%202&yydm=a-b_c.d~");
    for (const char* bad : {"", "file:///etc/passwd", "javascript:alert(1)", "ftp://h", " http://h"})
        EXPECT_FALSE(claimPageUrl(bad, "n", "i", "c").has_value()) << bad;
}

TEST(ClaimPage, ShortCodesGiveWayToTheLastIdentityCodeWithoutItsKey) {
    struct Case {
        const char* hospitalCode;
        const char* lastHid;
        std::string code;
    } cases[] = {
        {"H4401060", "H999|key", "H999"},      {"H44010600", "H999|key", "H44010600"},
        {"", "H999", "H999"},                  {"H1", "", "H1"},
        {"H1", "|key", "H1"},                  {"H1", "H2|k|x", "H2"},
    };
    for (const auto& c : cases) EXPECT_EQ(claimInstitutionCode(c.hospitalCode, c.lastHid), c.code) << c.hospitalCode;
    // Eight double-byte characters are eight characters.
    EXPECT_EQ(claimInstitutionCode(gbk("一二三四五六七八"), "H2"), "H2");
    EXPECT_EQ(claimInstitutionCode(gbk("一二三四五六七八九"), "H2"), gbk("一二三四五六七八九"));
}

TEST_F(TreatmentDialogTest, ClaimOpensTheEncodedPageOrTellsWhyNot) {
    auto reply = richTreatmentReply();
    reply.MSG.HEAD.YLJGDM = "H1";
    lastHid = "H4401060001|73915284";
    auto dialog = open(reply);
    dialog.claim();
    dialog.claim();
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[0],
              "http://ybonestop.local:8102?name=%E9%99%88%E6%9D%B1%E7%91%8B&idCard=440106199001011234&yydm=H4401060001");
    EXPECT_EQ(opened[1], opened[0]);
    EXPECT_EQ(dialog.HospitalCode(), "H4401060001");

    address = "file:///tmp/x";
    dialog.claim();
    EXPECT_EQ(opened.size(), 2u);
    ASSERT_EQ(told.size(), 1u);
}

}  // namespace
}  // namespace vusk::identification
