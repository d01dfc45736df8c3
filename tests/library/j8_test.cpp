// Business type J8 through the invoke road (settings load, envelope,
// dispatcher, handler, reply record) with the real card-driver binding over
// the shared-library double in each test's own system folder, and the
// card-authentication system of vusk-sim.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "auth_system_service.h"
#include "core/settings.h"
#include "doubles/double_script.h"
#include "library/invoke_core.h"
#include "library/services.h"
#include "platform/encoding.h"
#include "platform/winpath.h"
#include "simulator.h"
#include "support/clock_fixture.h"
#include "support/settings_file.h"
#include "support/temp_root.h"
#include "ui/current_operator.h"
#include "ui/scripted/scripted_operator.h"

namespace vusk {
namespace {

using platform::gbkToUtf8;
using platform::utf8ToGbk;
using sim::library_double::ScriptedAnswer;

// A local card (home region 440100) whose holder is female, born 1980-02-15.
const std::string kCard = utf8ToGbk("440100|44010619800215004X|C1234567|ID99|张三|RESET|3.00|20200101|20300101|T1|D1|");
const std::string kOffsiteCard = utf8ToGbk("110100|44010619800215004X|C7|ID77|李四|R|3.00|20200101|20300101|T|D|");

const std::string kReplyHead =
    "<?xml version=\"1.0\" encoding=\"GBK\"?><DATA><HEAD><VER>1.0</VER><APP>J8</APP><WorkDate>20240630</WorkDate>"
    "<Reserve>R0</Reserve>";

std::string failureReply(const std::string& gbkReason) {
    return kReplyHead + "<ErrCode>-1</ErrCode><ErrDetail>" + gbkReason + "</ErrDetail></HEAD></DATA>";
}

class J8Road : public ::testing::Test {
protected:
    void SetUp() override {
        sim.start();
        core::LoadSettings();  // a complete settings file first
        test::writeSetting(&core::TSettings::TraceSwitch, "true");
        test::writeSetting(&core::TSettings::AuthSystemAddress, sim.baseUrl() + sim::kAuthSystemPath);
        test::writeSetting(&core::TSettings::LogMode, "2");
        ui::setOperatorForTesting(op);
    }
    void TearDown() override {
        library::unloadVendorLibraries();
        ui::setOperatorForTesting(nullptr);
    }

    sim::LibraryDouble installDriver(const char* built = VUSK_CARD_DRIVER_DOUBLE) {
        return sim::LibraryDouble::install(built, root.native("c/windows/system32/libSSCardDriver.so"));
    }

    std::string j8(const std::string& pwd) {
        const std::string indata = "<?xml version=\"1.0\" encoding=\"GBK\"?><DATA><HEAD><VER>1.0</VER><APP>J8</APP>"
                                   "<WorkDate>20240630</WorkDate><Reserve>R0</Reserve></HEAD><MSG><HEAD><PWD>" +
                                   pwd + "</PWD></HEAD></MSG></DATA>";
        return library::invokeRequest("{functionname:'bizbuss',params:{hid:'H4401060001',biztype:'J8',ip:'127.0.0.1',"
                                      "indata:'" + indata + "'}}")
            .reply;
    }

    // The card trace, each line without its date and time.
    std::vector<std::string> traceLines() const {
        const std::string text =
            test::readFile(platform::toNativePath("d:\\ReadCard\\202406vusk.txt"));
        std::vector<std::string> lines;
        for (size_t at = 0; at < text.size();) {
            const size_t end = text.find("\r\n", at);
            const std::string line = text.substr(at, end - at);
            lines.push_back(gbkToUtf8(line.substr(line.find('\t') + 1)));
            at = end == std::string::npos ? text.size() : end + 2;
        }
        return lines;
    }

    std::string transactionLog() const {
        std::string all;
        const auto folder = platform::toNativePath("c:\\logs\\H4401060001");
        if (std::filesystem::exists(folder))
            for (const auto& f : std::filesystem::directory_iterator(folder)) all += test::readFile(f.path());
        return gbkToUtf8(all);
    }

    sim::AuthSystemService& auth() { return sim.service<sim::AuthSystemService>(); }

    test::TempRoot root;
    test::FixedClock clock{test::localTimePoint(2024, 6, 30, 10, 0, 0)};
    sim::Simulator sim;
    std::shared_ptr<ui::ScriptedOperator> op = std::make_shared<ui::ScriptedOperator>();
};

TEST_F(J8Road, PlainReadAnswersTheCardWithExactTraceLinesAndOnlyAReplyRecord) {
    const sim::LibraryDouble driver = installDriver();
    driver.answer({.entry = "iReadCardBas", .code = 0, .out = kCard});

    EXPECT_EQ(j8("1"), kReplyHead + utf8ToGbk("<ErrCode>0</ErrCode></HEAD><MSG><HEAD><SBKID>ID99|3.00|440100|RESET|"
                                              "</SBKID><SBKH>C1234567</SBKH><FKRQ>20200101</FKRQ><SFZH>"
                                              "44010619800215004X</SFZH><RYXM>张三</RYXM><RYXB>2</RYXB><CSRQ>19800215"
                                              "</CSRQ></HEAD></MSG></DATA>"));
    const auto calls = driver.calls();
    ASSERT_EQ(calls.size(), 1u) << "no PIN check without PWD 0";
    EXPECT_EQ(calls[0].integer(0), 8);

    const std::vector<std::string> expected = {
        "开始读卡",
        "",
        "输入参数:读卡类别\t8",
        "输入参数:密码验证\t不需要输入密码",
        "自动寻卡返回结果:\t(0)" + gbkToUtf8(kCard),
        "读卡返回返回结果:\t1",
        "读卡返回异常消息:\t",
        "读卡返回读卡类型:\t",
        "读卡返回社保卡ID:\tID99|3.00|440100|RESET|",
        "读卡返回社保卡号:\tC1234567",
        "读卡返回发卡日期:\t20200101",
        "读卡返回身份证号:\t44010619800215004X",
        "读卡返回人员姓名:\t张三",
        "读卡返回出生日期:\t19800215",
        "结束读卡",
    };
    EXPECT_EQ(traceLines(), expected);
    const std::string log = transactionLog();
    EXPECT_NE(log.find("医疗机构交易返回"), std::string::npos) << log;
    EXPECT_EQ(log.find("医疗机构交易申请"), std::string::npos) << log;
    ASSERT_EQ(op->shown().size(), 2u);
    EXPECT_EQ(op->shown()[0].kind(), "wait-splash");
    EXPECT_EQ(op->shown()[0].answer, "shown");
    EXPECT_EQ(std::get<ui::WaitSplashRequest>(op->shown()[0].request).caption, utf8ToGbk("请稍候... ..."));
    EXPECT_EQ(op->shown()[1].answer, "closed");
}

TEST_F(J8Road, PinIsCheckedOnlyForPwdZeroAResultOfZeroALocalCardAndAVersionOtherThanThreeZero) {
    struct Case {
        const char* name;
        std::string pwd;
        int result;
        std::string answer;
        long verifyCode;
        bool verified;
        std::string errCode;
    };
    const std::string version30 = utf8ToGbk("440100|44010619800215004X|C1|ID|张三|R|3.0|20200101|20300101|T|D|");
    const Case cases[] = {
        {"checked and passed", "0", 0, kCard, 0, true, "0"},
        {"checked and refused", "0", 0, kCard, 7, true, "-1"},
        {"result 1", "0", 1, kCard, 7, false, "0"},
        {"version 3.0", "0", 0, version30, 7, false, "0"},
        {"another region", "0", 0, kOffsiteCard, 7, false, "0"},
        {"PWD 00", "00", 0, kCard, 7, false, "0"},
        {"PWD blank 0", " 0", 0, kCard, 7, false, "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const sim::LibraryDouble driver = installDriver();
        driver.answer({.entry = "iReadCardBas", .code = c.result, .out = c.answer});
        driver.answer({.entry = "iVerifyPIN", .code = c.verifyCode, .out = utf8ToGbk("密码错误")});
        const std::string reply = j8(c.pwd);
        EXPECT_EQ(driver.calls("iVerifyPIN").size(), c.verified ? 1u : 0u);
        EXPECT_NE(reply.find("<ErrCode>" + c.errCode + "</ErrCode>"), std::string::npos) << gbkToUtf8(reply);
        if (c.errCode == "-1") {
            EXPECT_EQ(reply, failureReply(utf8ToGbk("密码错误")));
        }
        if (c.verified) {
            EXPECT_EQ(driver.calls("iVerifyPIN")[0].integer(0), 1);
        }
        library::unloadVendorLibraries();
    }
}

TEST_F(J8Road, EveryTwoStepCodeRunsBothStepsWithTheAuthenticationSystem) {
    struct Case {
        int code;
        std::string card;
        std::string pwd;
        bool offsite, verified;
    };
    const Case cases[] = {
        {-2201, kCard, "0", false, true},     {-2202, kOffsiteCard, "0", true, false},
        {-2203, kCard, "1", false, false},    {-27272, kOffsiteCard, "1", true, false},
        {-24, kCard, "1", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        const sim::LibraryDouble driver = installDriver();
        driver.answer({.entry = "iReadCardBas", .code = c.code, .out = "HSM"});
        driver.answer({.entry = "iReadCardBas_HSM_Step1", .code = 0, .out = "0|KF|SF|SB|NG|NJ|WG|WJ|"});
        driver.answer({.entry = "iReadCardBas_HSM_Step2", .code = 0, .out = c.card});
        const size_t before = auth().requests().size();

        const std::string reply = gbkToUtf8(j8(c.pwd));
        EXPECT_NE(reply.find("<ErrCode>0</ErrCode>"), std::string::npos) << reply;
        EXPECT_EQ(driver.calls("iReadCardBas_HSM_Step1").at(0).integer(0), 1);
        EXPECT_EQ(driver.calls("iReadCardBas_HSM_Step2").at(0).text(0), "SIM-NBRZJBSJ|SIM-WBRZJBSJ|");
        EXPECT_EQ(driver.calls("iVerifyPIN").size(), c.verified ? 1u : 0u);
        const auto requests = auth().requests();
        ASSERT_EQ(requests.size() - before, c.offsite ? 2u : 1u);
        EXPECT_EQ(requests[before].body,
                  "{\"methodName\":\"yd_1903\",\"params\":{\"bizCode\":\"1903\",\"bizData\":{\"head\":{"
                  "\"nbrzgcyz\":\"NG\",\"nbrzjbsxdysxx\":\"NJ\",\"wbrzgcyz\":\"WG\",\"kfwxx\":\"KF\","
                  "\"wbrzjbsxdysxx\":\"WJ\",\"sbkid\":\"SB\",\"sfbs\":\"SF\"}}}}");
        EXPECT_EQ(requests[before].contentType, "application/x-www-form-urlencoded");
        if (c.offsite) {
            EXPECT_EQ(requests[before + 1].body,
                      "{\"methodName\":\"yd_1904\",\"params\":{\"bizCode\":\"1904\",\"bizData\":{\"head\":{"
                      "\"gr_xm\":\"李四\",\"gr_ic\":\"C7\",\"sbkid\":\"ID77\",\"sfzh\":\"44010619800215004X\"}}}}");
        }
        library::unloadVendorLibraries();
    }
}

TEST_F(J8Road, EachFailureOfTheReadAnswersItsReason) {
    struct Case {
        const char* name;
        std::vector<ScriptedAnswer> driver;
        std::string script;      // the operator's answers
        std::string authAnswer;  // yd_1903's, when set
        std::string reason;      // UTF-8
    };
    const std::string hsm = "0|KF|SF|SB|NG|NJ|WG|WJ|";
    const Case cases[] = {
        {"answer without a bar", {{.entry = "iReadCardBas", .code = 0, .out = "NOBAR"}}, "", "", "NOBAR"},
        {"other driver failure", {{.entry = "iReadCardBas", .code = -5, .out = "未放卡"}}, "", "", "读卡异常:(-5)未放卡"},
        {"step one fails",
         {{.entry = "iReadCardBas", .code = -24}, {.entry = "iReadCardBas_HSM_Step1", .code = 3, .out = "一步失败"}},
         "", "", "一步失败"},
        {"yd_1903 refused",
         {{.entry = "iReadCardBas", .code = -24}, {.entry = "iReadCardBas_HSM_Step1", .out = hsm}},
         "", sim::AuthSystemService::refusal("300", "卡未登记"), "卡未登记"},
        {"yd_1903 nbrzjbsj -1",
         {{.entry = "iReadCardBas", .code = -24}, {.entry = "iReadCardBas_HSM_Step1", .out = hsm}},
         "", sim::AuthSystemService::headAnswer("{\"nbrzjbsj\":\"-1\",\"wbrzjbsj\":\"鉴权失败\"}"), "鉴权失败"},
        {"step two fails",
         {{.entry = "iReadCardBas", .code = -24},
          {.entry = "iReadCardBas_HSM_Step1", .out = hsm},
          {.entry = "iReadCardBas_HSM_Step2", .code = 9, .out = "二步失败"}},
         "", "", "二步失败"},
        {"QR abandoned", {{.entry = "iReadCardBas", .code = -13, .out = "无卡"}}, "scan: cancel", "",
         "读卡异常:(-13)无卡,放弃电子社保卡扫码"},
        {"QR blanks", {{.entry = "iReadCardBas", .code = -111, .out = "无卡"}}, "scan: \"   \"", "",
         "读卡异常:(-111)无卡,放弃电子社保卡扫码"},
        {"QR refused",
         {{.entry = "iReadCardBas", .code = -13, .out = "无卡"}, {.entry = "iReadQRInfoBas", .code = 4, .out = "码已过期"}},
         "scan: QR1", "", "读卡异常:(-13)无卡,码已过期"},
        {"two-step answer of fewer than eleven items",
         {{.entry = "iReadCardBas", .code = -24},
          {.entry = "iReadCardBas_HSM_Step1", .out = hsm},
          {.entry = "iReadCardBas_HSM_Step2", .code = 0, .out = "a|b"}},
         "", "", "读卡返回信息不完整(应有11项,实有2项):a|b"},
        {"fewer than eleven items", {{.entry = "iReadCardBas", .code = 0, .out = "a|b|c"}}, "", "",
         "读卡返回信息不完整(应有11项,实有3项):a|b|c"},
        {"issue date unreadable",
         {{.entry = "iReadCardBas", .code = 0,
           .out = utf8ToGbk("440100|44010619800215004X|C1|ID|张三|R|3.00|2020-01-01|20300101|T|D|")}},
         "", "", "发卡日期[2020-01-01]不是有效的日期"},
        {"issue date empty",
         {{.entry = "iReadCardBas", .code = 0,
           .out = utf8ToGbk("440100|44010619800215004X|C1|ID|张三|R|3.00||20300101|T|D|")}},
         "", "", "发卡日期[]不是有效的日期"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const sim::LibraryDouble driver = installDriver();
        for (ScriptedAnswer a : c.driver) {
            if (a.out) a.out = utf8ToGbk(*a.out);
            driver.answer(a);
        }
        op->setScript(c.script);
        auth().setAnswer("yd_1903", c.authAnswer.empty()
                                        ? sim::AuthSystemService::headAnswer("{\"nbrzjbsj\":\"N\",\"wbrzjbsj\":\"W\"}")
                                        : c.authAnswer);
        EXPECT_EQ(gbkToUtf8(j8("1")), gbkToUtf8(failureReply(utf8ToGbk(c.reason))));
        library::unloadVendorLibraries();
    }
}

TEST_F(J8Road, QrFallbackReadsTheScannedCardForDriverResultsTwelveAndOne) {
    for (const long lookup : {12L, 1L}) {
        SCOPED_TRACE(lookup);
        const sim::LibraryDouble driver = installDriver();
        driver.answer({.entry = "iReadCardBas", .code = -13, .out = "no card"});
        driver.answer({.entry = "iReadQRInfoBas", .code = lookup, .out = kOffsiteCard});
        op->setScript("scan: \" QR-CODE \"");
        const std::string reply = gbkToUtf8(j8("0"));
        EXPECT_NE(reply.find("<ErrCode>0</ErrCode>"), std::string::npos) << reply;
        EXPECT_NE(reply.find("<SBKH>C7</SBKH>"), std::string::npos) << reply;
        EXPECT_EQ(reply.find("ErrDetail"), std::string::npos) << reply;
        EXPECT_EQ(driver.calls("iReadQRInfoBas").at(0).text(0), " QR-CODE ") << "passed untrimmed";
        EXPECT_TRUE(driver.calls("iVerifyPIN").empty());
        library::unloadVendorLibraries();
    }
}

TEST_F(J8Road, TestModeReadsTheAnswerFileOverSeveralLinesAndWarnsAtEveryRead) {
    test::writeSetting(&core::TSettings::TestMode, core::kTestModeAccessCode);
    const std::string answerFile = "C:\\windows\\system32\\zq2.TXT";
    EXPECT_EQ(j8("0"), failureReply(utf8ToGbk("C:\\windows\\system32\\zq2.TXT文件不存在")));

    const std::string card = gbkToUtf8(kCard);
    test::writeFile(platform::toNativePath(answerFile),
                    utf8ToGbk(card.substr(0, 20) + "\r\n" + card.substr(20, 30) + "\n" + card.substr(50) + "\r\n"));
    const std::string reply = gbkToUtf8(j8("0"));
    EXPECT_NE(reply.find("<ErrCode>0</ErrCode>"), std::string::npos) << reply;
    EXPECT_NE(reply.find("<SBKID>ID99|3.00|440100|RESET|</SBKID>"), std::string::npos) << reply;

    size_t warnings = 0;
    for (const auto& shown : op->shown()) {
        const auto* box = std::get_if<ui::MessageBoxRequest>(&shown.request);
        if (box && box->text == utf8ToGbk("测试版本DLL,请不要再生产环境使用")) ++warnings;
        EXPECT_NE(shown.kind(), "wait-splash") << "no splash in test mode";
    }
    EXPECT_EQ(warnings, 2u);
}

TEST_F(J8Road, AMissingDriverOrPinEntryFailsTheReadWithItsName) {
    EXPECT_EQ(j8("0"), failureReply(utf8ToGbk("读卡异常:(-1)SSCardDriver.dll不存在")));
    const sim::LibraryDouble driver = installDriver(VUSK_CARD_DRIVER_DOUBLE_WITHOUT_VERIFY_PIN);
    driver.answer({.entry = "iReadCardBas", .code = 0, .out = kCard});
    EXPECT_EQ(j8("0"), failureReply(utf8ToGbk("函数iVerifyPIN不存在")));
}

}  // namespace
}  // namespace vusk
