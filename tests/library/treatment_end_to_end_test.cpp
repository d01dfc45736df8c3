// The treatment query through libvusk.so, loaded as a host loads it, against
// the simulator on loopback, with a scripted operator: J2 with and without the
// treatment dialog, J11 by identity number and by QR code, and what the
// transaction log and the operator log keep of them.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/encoding.h"
#include "platform/ini_file.h"
#include "platform/winpath.h"
#include "simulator.h"
#include "support/library_double/double_script.h"
#include "support/temp_root.h"

namespace {

using vusk::platform::gbkToUtf8;
using vusk::platform::utf8ToGbk;

using Invoke = void (*)(const char* const*, char* const*);

Invoke loadInvoke() {
    // Kept loaded for the process, as hosts do.
    static void* handle = dlopen(VUSK_LIBRARY_PATH, RTLD_NOW | RTLD_LOCAL);
    return handle ? reinterpret_cast<Invoke>(dlsym(handle, "invoke")) : nullptr;
}

const char kLogModeKey[] =
    "医保交易保存模式(0 路径\\\\医院代码\\\\日期\\\\发起IP\\\\交易时间.txt , "
    "1 路径\\\\医院代码\\\\日期\\\\发起IP\\\\日期.txt , 2 路径\\\\医院代码\\\\日期.TXT )";
const char kDecl[] = "<?xml version=\"1.0\" encoding=\"GBK\"?>";
const char kTypedCredential[] = "credential: 6 \"440106900101123\" \"陈東瑋\"\n";

size_t count(const std::string& text, const std::string& part) {
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++n;
    return n;
}

class TreatmentEndToEndTest : public ::testing::Test {
protected:
    void SetUp() override {
        invoke_ = loadInvoke();
        ASSERT_TRUE(invoke_) << dlerror();
        setenv("VUSK_HOSTNAME", "localhost", 1);
        setenv("VUSK_OPERATOR_LOG", root_.native("operator.log").c_str(), 1);
        sim_.start();
        setting("医保读卡", "交易地址", sim_.wsdlUrl());
        setting("医保交易日志", "医保交易保存路径", "c:\\logs");
        setting("医保交易日志", kLogModeKey, "2");
        setting("一站式结算", "商保报案", sim_.baseUrl() + "/claim");
    }
    void TearDown() override {
        unsetenv("VUSK_OPERATOR_SCRIPT");
        unsetenv("VUSK_OPERATOR_LOG");
    }

    void setting(const char* section, const char* key, const std::string& value) {
        vusk::platform::IniFile ini(vusk::platform::systemFolder() + "\\vusk.ini");
        ini.writeString(utf8ToGbk(section), utf8ToGbk(key), utf8ToGbk(value));
    }
    // Each script gets a file of its own: the library reads a script file once.
    void script(const std::string& utf8) {
        const auto path = root_.native("script" + std::to_string(++scripts_) + ".txt");
        vusk::test::writeFile(path, utf8);
        setenv("VUSK_OPERATOR_SCRIPT", path.c_str(), 1);
    }

    // The reply as UTF-8. `hid` and `indata` are UTF-8 JSON string contents,
    // except that the quotation marks of `indata` are escaped here.
    std::string call(const std::string& biztype, const std::string& xml, const std::string& hid = "H4401060001|k") {
        std::string indata;
        for (char c : xml) indata += c == '"' ? std::string("\\\"") : std::string(1, c);
        const std::string request = utf8ToGbk("{\"functionname\":\"bizbuss\",\"params\":{\"hid\":\"" + hid +
                                              "\",\"biztype\":\"" + biztype + "\",\"ip\":\"127.0.0.1\",\"indata\":\"" +
                                              indata + "\"}}");
        std::string buffer(1 << 20, '\xCC');
        const char* in = request.c_str();
        char* out = buffer.data();
        invoke_(&in, &out);
        return gbkToUtf8(buffer.substr(0, buffer.find('\0')));
    }

    std::string logText() {
        std::string all;
        std::filesystem::path folder = vusk::platform::toNativePath("c:\\logs\\H4401060001");
        if (!std::filesystem::exists(folder)) return all;
        for (const auto& f : std::filesystem::directory_iterator(folder)) all += vusk::test::readFile(f.path());
        return gbkToUtf8(all);
    }

    static std::string j2(const std::string& extra, const std::string& mzzybz = "1") {
        return std::string(kDecl) + "<DATA><HEAD><VER>1.0</VER><APP>J2</APP><WorkDate>20240105</WorkDate></HEAD>"
                                    "<MSG><HEAD><YLJGDM>H4401060001</YLJGDM><JYRQ>20240105093000</JYRQ>"
                                    "<MZZYBZ>" + mzzybz + "</MZZYBZ>" + extra + "</HEAD></MSG></DATA>";
    }
    static std::string j11(const std::string& v1, const std::string& extra = "") {
        return std::string(kDecl) + "<DATA><HEAD><APP>J11</APP></HEAD><MSG><HEAD><YLJGDM>H4401060001</YLJGDM>"
                                    "<BIZ>BIZ001</BIZ><V1>" + v1 + "</V1>" + extra + "</HEAD></MSG></DATA>";
    }

    vusk::test::TempRoot root_;
    vusk::sim::Simulator sim_;
    Invoke invoke_ = nullptr;
    int scripts_ = 0;
};

TEST_F(TreatmentEndToEndTest, J2Without99ShowsNoDialogAndAnswersTheBackEndsReply) {
    script(kTypedCredential);
    const std::string reply = call("J2", j2("<DKXXBZ>99</DKXXBZ>"));
    EXPECT_NE(reply.find("<XZDM>390^城乡居民基本医疗保险</XZDM>"), std::string::npos) << reply;
    EXPECT_NE(reply.find("<XZDM>310^职工基本医疗保险</XZDM>"), std::string::npos);
    EXPECT_EQ(reply.find("<DKLX>"), std::string::npos);

    const auto calls = sim_.service<vusk::sim::SbizBackEnd>().calls();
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
    script(kTypedCredential + std::string("treatment: type 1, disease 3, claim, ok\n"));
    const std::string reply = call("J2", j2(""));
    EXPECT_EQ(count(reply, "<DETAIL>"), 1u) << reply;
    EXPECT_NE(reply.find("<XZDM>390^城乡居民基本医疗保险</XZDM>"), std::string::npos);
    EXPECT_NE(reply.find("<YLLB>14^门诊大病</YLLB><JBMC>14|M01^高血压</JBMC>"), std::string::npos) << reply;

    // What the operator saw, as the operator log keeps it.
    const std::string operatorLog = vusk::test::readFile(root_.native("operator.log"));
    EXPECT_NE(operatorLog.find("\"kind\":\"treatment\""), std::string::npos);
    EXPECT_NE(operatorLog.find("\"answer\":\"disease 3\""), std::string::npos);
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
    sim_.service<vusk::sim::SbizBackEnd>().setFault("I1", "业务失败");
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

TEST_F(TreatmentEndToEndTest, J11ByIdentityNumberLogsItsReplyOnly) {
    script("");
    const std::string reply = call("J11", j11("44010619900101123X"), "H4401060001");
    EXPECT_NE(reply.find("<APP>I1</APP>"), std::string::npos) << reply;
    const auto calls = sim_.service<vusk::sim::SbizBackEnd>().calls();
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
    const auto driver = vusk::test::LibraryDouble::install(VUSK_CARD_DRIVER_DOUBLE,
                                                           root_.native("c/windows/system32/libSSCardDriver.so"));
    driver.answer({.entry = "iReadQRInfoBas", .call = 1, .code = 12,
                   .out = utf8ToGbk("440100|440106199001011234|C1234567|ID99|陈東瑋|RESET|3.00|20200101|20300101|T1|D1")});
    const std::string reply = call("J11", j11("QR0123456789abcdef"));
    EXPECT_NE(reply.find("<APP>I1</APP>"), std::string::npos) << reply;
    const auto calls = driver.calls("iReadQRInfoBas");
    ASSERT_EQ(calls.size(), 1u);
    const auto sbiz = sim_.service<vusk::sim::SbizBackEnd>().calls();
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
    EXPECT_TRUE(sim_.service<vusk::sim::SbizBackEnd>().calls().empty());
}

TEST_F(TreatmentEndToEndTest, QuotesBackslashesAndEscapesReachTheBackEndUnchanged) {
    script(kTypedCredential);
    // JSON string contents: \\ is one backslash, \\u0041 the six characters \u0041.
    const std::string hid = "H4401060001'\\\\|k";
    call("J2", j2("<DKXXBZ>99</DKXXBZ>", "a\\\\u0041乗'"), hid);
    const auto calls = sim_.service<vusk::sim::SbizBackEnd>().calls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].arg0, "H4401060001'\\|k");
    EXPECT_NE(calls[0].arg3.find("<MZZYBZ>a\\u0041乗&apos;</MZZYBZ>"), std::string::npos) << calls[0].arg3;
}

}  // namespace
